/*
 * Carries each screen through creation, loading, showing, unloading and release, with one registry
 * holding the factories, instances, open screens and parked windows. An instance comes from its
 * factory on first request and gets its window on first load, either a parked one or a new one.
 * Unloading hides that window, and releasing the instance parks it for a successor. The functions
 * at the end close groups of screens and bring a chain of them back to the start screen.
 */
#include "shared/Forms.h"

#include "platform/Errors.h"
#include "shared/ScreenNames.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <algorithm>
#include <map>
#include <typeinfo>

namespace {

// A window whose instance was released, waiting for the next instance of
// the same screen.
struct ParkedWindow {
    // Becomes null by itself if the window is deleted elsewhere, so it is tested before use.
    QPointer<FormWindow> window;
    const std::type_info* screenType = nullptr;
};

struct Registry {
    QHash<QString, Forms::Factory> factories;
    std::map<QString, Form*> instances; // owned; deleted via deleteLater on release
    std::vector<Form*> open;
    std::map<QString, ParkedWindow> parked;
};

Registry& registry()
{
    // Built on the first call, so a registration made during static initialisation of another file
    // finds it ready.
    static Registry r;
    return r;
}

void discardParked(const QString& name)
{
    auto& parked = registry().parked;
    const auto it = parked.find(name);
    if (it == parked.end())
        return;
    if (it->second.window)
        it->second.window->deleteLater();
    parked.erase(it);
}

} // namespace

Form::Form(QString name) : name_(std::move(name)) {}

Form::~Form()
{
    // A released instance may be destroyed while still open; left in this list, its pointer would
    // dangle for everyone who walks the open screens.
    auto& open = registry().open;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    parkWindow();
}

bool Form::isVisible() const { return open_ && window_ && window_->isVisible(); }

void Form::takeWindow()
{
    // Known here, not in the destructor, where the instance is a plain Form.
    screenType_ = &typeid(*this);
    auto& parked = registry().parked;
    const auto it = parked.find(name_);
    // The name alone is not enough: the window's connected handlers cast its form to the screen
    // class they were made for, so under another class its controls would do nothing.
    if (it != parked.end() && it->second.window && it->second.screenType == &typeid(*this)) {
        window_ = it->second.window;
        parked.erase(it);
        window_->setForm(this);
        window_->design().restore();
    } else {
        discardParked(name_);
        QWidget* built = createWindow();
        // The cast gives null for a missing window as well as for one of another class; deleting a
        // null pointer does nothing, so one branch serves both.
        window_ = qobject_cast<FormWindow*>(built);
        if (!window_) {
            delete built;
            throw platform::RuntimeError(424, QStringLiteral("The screen ") + name_ + QStringLiteral(" has no window."));
        }
        window_->setObjectName(name_);
        // Captured before attachWindow and onLoad run, so that what they change does not become
        // part of the state later loads restore.
        window_->design().capture(window_);
    }
    attachWindow(window_);
}

void Form::Load()
{
    if (open_)
        return;
    if (window_)
        window_->design().restore();
    else
        takeWindow();
    // Set before onLoad, because the load step may close this very screen and Unload returns at
    // once for one that is not open.
    open_ = true;
    registry().open.push_back(this);
    onLoad();
}

void Form::Show()
{
    if (!open_) {
        Load();
        // The load step may have closed this very screen (it handed over to
        // the next one); showing it now would load it a second time.
        if (!open_)
            return;
    }
    if (window_) {
        beforeShow();
        window_->show();
    }
}

void Form::Hide()
{
    if (window_)
        window_->hide();
}

void Form::Unload()
{
    if (!open_)
        return;
    onUnload();
    open_ = false;
    // Cleared so that the next load does not start out holding back FinishGameChain.
    awaitingOperator_ = false;
    auto& open = registry().open;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    if (window_)
        window_->hide();
    // Released while open, the instance kept its window until now.
    if (released_)
        parkWindow();
}

void Form::parkWindow()
{
    if (!window_)
        return;
    window_->hide();
    // Without a form, the connected handlers and closeEvent find no screen to act on while the
    // window is parked.
    window_->setForm(nullptr);
    // The assignment below would overwrite the registry's pointer to an older parked window, which
    // would then never be deleted.
    discardParked(name_);
    registry().parked[name_] = ParkedWindow{window_, screenType_};
    window_ = nullptr;
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing a parked window, or one whose screen is already unloaded, must neither unload
    // anything nor end the program.
    if (form_ && form_->isOpen() && form_->window() == this) {
        form_->Unload();
        if (Forms::openForms().empty())
            QCoreApplication::quit();
    }
}

namespace Forms {

void registerForm(const QString& name, Factory factory)
{
    discardParked(name);
    registry().factories.insert(name, std::move(factory));
}

bool isAvailable(const QString& name) { return registry().factories.contains(name); }

Registrations registrations() { return registry().factories; }

void restoreRegistrations(Registrations saved)
{
    // As registerForm does: no window of a replaced registration is taken up.
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        discardParked(it.key());
    for (auto it = registry().factories.cbegin(); it != registry().factories.cend(); ++it)
        discardParked(it.key());
    registry().factories = std::move(saved);
}

Form& get(const QString& name)
{
    auto& r = registry();
    auto it = r.instances.find(name);
    if (it != r.instances.end())
        return *it->second;
    const auto f = r.factories.find(name);
    if (f == r.factories.end())
        throw platform::RuntimeError(424, QStringLiteral("The screen ") + name + QStringLiteral(" is not part of this program."));
    Form* form = f.value()().release();
    r.instances.emplace(name, form);
    return *form;
}

Form* existing(const QString& name)
{
    auto& r = registry();
    auto it = r.instances.find(name);
    return it == r.instances.end() ? nullptr : it->second;
}

void release(const QString& name)
{
    auto& r = registry();
    auto it = r.instances.find(name);
    if (it == r.instances.end())
        return;
    Form* form = it->second;
    // Erased before the deletion happens, so the old instance can still be finishing its handlers
    // while get() already hands out a new one.
    r.instances.erase(it);
    form->released_ = true;
    if (!form->isOpen())
        form->parkWindow();
    form->deleteLater();
}

std::vector<Form*> openForms() { return registry().open; }

void collectGarbage() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void releaseAll()
{
    // openForms() returns a copy, so Unload can shorten the real list during the loop.
    for (Form* f : openForms())
        f->Unload();
    // Names are gathered first because release() erases from the map being walked.
    std::vector<QString> names;
    for (const auto& [name, form] : registry().instances)
        names.push_back(name);
    for (const QString& n : names)
        release(n);
    // Gathered only after the releases, since those park further windows.
    std::vector<QString> parked;
    for (const auto& [name, window] : registry().parked)
        parked.push_back(name);
    for (const QString& n : parked)
        discardParked(n);
    collectGarbage();
}

} // namespace Forms

void UnloadOtherForms(const QString& name)
{
    for (Form* f : Forms::openForms()) {
        // A screen closed by an earlier unload step of this loop is skipped.
        const auto open = Forms::openForms();
        // The pointer is only compared here, not followed, until it is known to belong to an open
        // screen.
        if (std::find(open.begin(), open.end(), f) == open.end())
            continue;
        if (f->name() != name)
            f->Unload();
    }
}

void FinishGameChain()
{
    for (Form* f : Forms::openForms())
        if (f->awaitingOperator())
            return;
    Forms::get(ScreenName::frmStart).ReturnToStart();
}

void EndProgram()
{
    for (Form* f : Forms::openForms())
        f->Unload();
    // This only tells the event loop to stop; handlers still on the stack run to their end first.
    QCoreApplication::exit(0);
}
