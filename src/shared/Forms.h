#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include "shared/WindowDesign.h"

#include <functional>
#include <typeinfo>
#include <memory>
#include <vector>

// The screens of the program. Each screen exists as one program-wide instance
// reached by its name; its window is shown when the screen is loaded and
// closed (hidden) when it is unloaded, while the screen's own variables live
// on until the instance is released.
//
// A screen's window and controls are built once per program run: building
// them is far dearer than a whole game. An unloaded screen keeps its window,
// a released one leaves it to the next instance of the same screen, and
// every load first puts the window back to what it was when built.
//
// The whole chain of a game runs nested inside event handlers: the start
// screen's "Next -->" loads a line-up screen, which loads its twin, which shows
// the game screen, and screens are closed by UnloadOtherForms while their own
// code is still on the stack below. So nothing here destroys an object
// immediately: closed windows and released instances are deleted by the event
// loop once every handler above them has returned.
class Form;
class FormWindow;

namespace Forms {
void release(const QString& name);
}

class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QString name);
    ~Form() override;

    const QString& name() const { return name_; }
    bool isOpen() const { return open_; }
    bool isVisible() const;
    // The operator's input reaches the screen only while its window is shown
    // and the instance is still the program's own (not released).
    bool takesInput() const { return !released_ && isVisible(); }

    // Creates the window and runs the load step; nothing when already open.
    void Load();
    // Shows the window, never modal; a screen that is not open is loaded first.
    void Show();
    void Hide();
    // Runs the unload step and closes the window; the screen's variables stay.
    void Unload();

    FormWindow* window() const { return window_; }

    // A line-up screen shown for editing waits for the operator: the chain
    // that loaded it ends without bringing back the start screen.
    void setAwaitingOperator(bool waiting) { awaitingOperator_ = waiting; }
    bool awaitingOperator() const { return open_ && awaitingOperator_; }

    // The return step of the screen every chain of screens comes back to
    // (the start screen: it rebuilds and shows itself); nothing on the others.
    virtual void ReturnToStart() {}

protected:
    // Builds the window, a FormWindow, and its controls, once per program run
    // (called by Load). Controls reach the screen's handlers through
    // connectControl.
    virtual QWidget* createWindow() = 0;
    // The instance takes up a window: the one it just built, or one built by
    // an earlier instance of the same screen; it finds its controls there.
    virtual void attachWindow(FormWindow* /*window*/) {}
    virtual void onLoad() {}
    virtual void onUnload() {}
    // Runs each time the window is about to be shown.
    virtual void beforeShow() {}

private:
    QString name_;
    friend void Forms::release(const QString& name);

    void takeWindow();
    // A released instance leaves its window, closed, to the next instance
    // once it is itself closed or gone.
    void parkWindow();

    QPointer<FormWindow> window_;
    bool open_ = false;
    bool released_ = false;
    const std::type_info* screenType_ = nullptr;
    bool awaitingOperator_ = false;
};

// The window of a screen. Closing it by its close box unloads the screen;
// when no screen is left open the program ends.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(Form* form, QWidget* parent = nullptr) : QWidget(parent), form_(form) {}

    // The instance whose window this is now; none while it waits for one.
    Form* form() const { return form_; }
    void setForm(Form* form) { form_ = form; }
    WindowDesign& design() { return design_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<Form> form_;
    WindowDesign design_;
};

// Connects a control's signal (a button, a box, a menu item and its
// shortcut) to a handler of the screen whose window holds the control. The
// window outlives the instance that built it, so the handler runs on
// whichever instance holds the window when the signal comes.
//
// A game runs without yielding to the window system, so what the operator
// clicked or typed meanwhile arrives only once the chain has returned, when
// its screen may be hidden, closed or released. Such input does nothing: the
// handler runs only while the window is shown and its instance takes input.
// Steps the program runs itself call the handlers directly.
template <typename Screen, typename Sender, typename Signal, typename Handler>
void connectControl(FormWindow* window, Sender* sender, Signal signal, Handler handler)
{
    QObject::connect(sender, signal, window, [window, handler] {
        auto* screen = dynamic_cast<Screen*>(window->form());
        if (screen && screen->window() == window && screen->takesInput())
            handler(*screen);
    });
}

// Points a screen's member at the control of that name in its window (for
// attachWindow, on a window an earlier instance built).
template <typename Control>
void findControl(QWidget* window, Control*& control, const char* name)
{
    control = window->findChild<Control*>(QString::fromLatin1(name));
}

namespace Forms {

using Factory = std::function<std::unique_ptr<Form>()>;

// Makes a screen known by its name (each screen module does so once); a
// window left by an earlier registration of that name is not taken up.
void registerForm(const QString& name, Factory factory);
bool isAvailable(const QString& name);

// Every registration as it stands, and putting such a set back in place of
// the present one (so each test of a program starts with the same screens).
using Registrations = QHash<QString, Factory>;
Registrations registrations();
void restoreRegistrations(Registrations saved);

// The program-wide instance, created on first use. Throws RuntimeError when no
// such screen is built into the program.
Form& get(const QString& name);
// The instance if one exists, else nullptr.
Form* existing(const QString& name);
// Discards the instance; the next get() creates a fresh one.
void release(const QString& name);

// Every screen that is open now, in the order they were opened.
std::vector<Form*> openForms();

// Deletes what was released, for tests that run no event loop.
void collectGarbage();
// Unloads and releases every screen and deletes every window (tests, program end).
void releaseAll();

template <typename T>
T& as(const QString& name)
{
    return static_cast<T&>(get(name));
}

} // namespace Forms

// Closes every open screen whose name differs (exactly, case-sensitively)
// from the given one.
void UnloadOtherForms(const QString& name);

// Ends the chain that the start screen's "Next -->" started: runs the start
// screen's return step, unless a line-up screen is open waiting for the
// operator's edits (its own "Next -->" carries the chain on and calls this
// again when it ends).
void FinishGameChain();

// Ends the program: every screen is closed and the event loop stops.
void EndProgram();
