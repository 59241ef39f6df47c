#include "shared/Forms.h"

#include "platform/Errors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <algorithm>
#include <map>

namespace {

struct Registry {
    QHash<QString, Forms::Factory> factories;
    std::map<QString, Form*> instances; // owned; deleted via deleteLater on release
    std::vector<Form*> open;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

Form::Form(QString name) : name_(std::move(name)) {}

Form::~Form()
{
    auto& open = registry().open;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    if (window_)
        window_->deleteLater();
}

bool Form::isVisible() const { return open_ && window_ && window_->isVisible(); }

void Form::Load()
{
    if (open_)
        return;
    window_ = createWindow();
    if (window_)
        window_->setObjectName(name_);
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
    if (window_)
        window_->show();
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
    awaitingOperator_ = false;
    auto& open = registry().open;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    if (window_) {
        window_->hide();
        window_->deleteLater();
        window_ = nullptr;
    }
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (form_ && form_->isOpen() && form_->window() == this) {
        form_->Unload();
        if (Forms::openForms().empty())
            QCoreApplication::quit();
    }
}

namespace Forms {

void registerForm(const QString& name, Factory factory) { registry().factories.insert(name, std::move(factory)); }

bool isAvailable(const QString& name) { return registry().factories.contains(name); }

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
    r.instances.erase(it);
    form->deleteLater();
}

std::vector<Form*> openForms() { return registry().open; }

void collectGarbage() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void releaseAll()
{
    for (Form* f : openForms())
        f->Unload();
    std::vector<QString> names;
    for (const auto& [name, form] : registry().instances)
        names.push_back(name);
    for (const QString& n : names)
        release(n);
    collectGarbage();
}

} // namespace Forms

void UnloadOtherForms(const QString& name)
{
    for (Form* f : Forms::openForms()) {
        // A screen closed by an earlier unload step of this loop is skipped.
        const auto open = Forms::openForms();
        if (std::find(open.begin(), open.end(), f) == open.end())
            continue;
        if (f->name() != name)
            f->Unload();
    }
}

void EndProgram()
{
    for (Form* f : Forms::openForms())
        f->Unload();
    QCoreApplication::exit(0);
}
