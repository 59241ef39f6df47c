#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// The screens of the program. Each screen exists as one program-wide instance
// reached by its name; its window is created when the screen is loaded and
// closed when it is unloaded, while the screen's own variables live on until
// the instance is released.
//
// The whole chain of a game runs nested inside event handlers: the start
// screen's "Next -->" loads a line-up screen, which loads its twin, which shows
// the game screen, and screens are closed by UnloadOtherForms while their own
// code is still on the stack below. So nothing here destroys an object
// immediately: closed windows and released instances are deleted by the event
// loop once every handler above them has returned.
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QString name);
    ~Form() override;

    const QString& name() const { return name_; }
    bool isOpen() const { return open_; }
    bool isVisible() const;

    // Creates the window and runs the load step; nothing when already open.
    void Load();
    // Shows the window, never modal; a screen that is not open is loaded first.
    void Show();
    void Hide();
    // Runs the unload step and closes the window; the screen's variables stay.
    void Unload();

    QWidget* window() const { return window_; }

    // A line-up screen shown for editing waits for the operator: the chain
    // that loaded it ends without bringing back the start screen.
    void setAwaitingOperator(bool waiting) { awaitingOperator_ = waiting; }
    bool awaitingOperator() const { return open_ && awaitingOperator_; }

protected:
    // Builds the window and its controls (called by Load).
    virtual QWidget* createWindow() = 0;
    virtual void onLoad() {}
    virtual void onUnload() {}

private:
    QString name_;
    QPointer<QWidget> window_;
    bool open_ = false;
    bool awaitingOperator_ = false;
};

// The window of a screen. Closing it by its close box unloads the screen;
// when no screen is left open the program ends.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(Form* form, QWidget* parent = nullptr) : QWidget(parent), form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<Form> form_;
};

namespace Forms {

using Factory = std::function<std::unique_ptr<Form>()>;

// Makes a screen known by its name (each screen module does so once).
void registerForm(const QString& name, Factory factory);
bool isAvailable(const QString& name);

// The program-wide instance, created on first use. Throws RuntimeError when no
// such screen is built into the program.
Form& get(const QString& name);
// The instance if one exists, else nullptr.
Form* existing(const QString& name);
// Discards the instance; the next get() creates a fresh one.
void release(const QString& name);

// Every screen that is open now, in the order they were opened.
std::vector<Form*> openForms();

// Deletes what was released or closed, for tests that run no event loop.
void collectGarbage();
// Unloads and releases every screen (tests, program end).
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

// Ends the program: every screen is closed and the event loop stops.
void EndProgram();
