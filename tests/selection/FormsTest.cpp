#include "shared/Forms.h"
#include "shared/ScreenNames.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlainForm : public Form {
public:
    explicit PlainForm(const QString& n, std::function<void()> load = {}) : Form(n), load_(std::move(load)) {}
    int loads = 0;

protected:
    QWidget* createWindow() override { return new FormWindow(this); }
    void onLoad() override
    {
        // Counted before the hook runs, so a hook that closes the form still leaves its load on
        // record.
        ++loads;
        // The hook is optional, and calling an empty std::function would throw
        // std::bad_function_call.
        if (load_)
            load_();
    }

private:
    std::function<void()> load_;
};

class FormsTest : public ::testing::Test {
protected:
    // GoogleTest runs this after a failed assertion too, so a form left open does not reach the
    // next test.
    void TearDown() override { Forms::releaseAll(); }
};

} // namespace

TEST_F(FormsTest, UnloadOtherFormsComparesNamesExactly)
{
    for (const char* n : {"frmStart", "frmTeamA", "Form1"})
        Forms::registerForm(QString::fromLatin1(n), [n] { return std::make_unique<PlainForm>(QString::fromLatin1(n)); });
    Forms::get(ScreenName::frmStart).Show();
    // Loaded but not shown: a hidden form counts as open too and has to be closed below.
    Forms::get(ScreenName::frmTeamA).Load();
    Forms::get(ScreenName::Form1).Show();

    UnloadOtherForms(ScreenName::frmStart);
    EXPECT_TRUE(Forms::get(ScreenName::frmStart).isOpen());
    EXPECT_FALSE(Forms::get(ScreenName::frmTeamA).isOpen());
    EXPECT_FALSE(Forms::get(ScreenName::Form1).isOpen());

    Forms::get(ScreenName::Form1).Load();
    // The lower-case name matches no open form, so nothing is spared and frmStart closes along
    // with Form1.
    UnloadOtherForms(QStringLiteral("frmstart"));
    EXPECT_TRUE(Forms::openForms().empty());
}

TEST_F(FormsTest, AScreenClosedDuringItsOwnLoadIsNotShownOrLoadedAgain)
{
    Forms::registerForm(QStringLiteral("Other"), [] { return std::make_unique<PlainForm>(QStringLiteral("Other")); });
    Forms::registerForm(QStringLiteral("SelfClosing"), [] {
        return std::make_unique<PlainForm>(QStringLiteral("SelfClosing"), [] {
            // Hands over to another screen whose load closes this one.
            Forms::get(QStringLiteral("Other")).Show();
            UnloadOtherForms(QStringLiteral("Other"));
        });
    });
    auto& f = static_cast<PlainForm&>(Forms::get(QStringLiteral("SelfClosing")));
    // Show runs the load, the load closes this very form, and Show must then stop instead of
    // making it visible.
    f.Show();
    EXPECT_EQ(f.loads, 1);
    EXPECT_FALSE(f.isOpen());
    EXPECT_FALSE(f.isVisible());
    // Its window is gone only once the event loop runs; the object lives on.
    Forms::collectGarbage();
    EXPECT_EQ(f.loads, 1);
}

TEST_F(FormsTest, ReleaseGivesAFreshInstanceAndUnknownScreensFail)
{
    Forms::registerForm(QStringLiteral("frmX"), [] { return std::make_unique<PlainForm>(QStringLiteral("frmX")); });
    auto* first = &static_cast<PlainForm&>(Forms::get(QStringLiteral("frmX")));
    first->Load();
    first->Unload();
    EXPECT_EQ(&Forms::get(QStringLiteral("frmX")), first); // unloaded, not released: same variables
    Forms::release(QStringLiteral("frmX"));
    Forms::collectGarbage();
    auto& fresh = static_cast<PlainForm&>(Forms::get(QStringLiteral("frmX")));
    // A count of 0 proves a new object, since the first had reached 1. Comparing addresses would
    // not, because freed memory can be handed out again.
    EXPECT_EQ(fresh.loads, 0);
    EXPECT_THROW(Forms::get(QStringLiteral("frmNotBuilt")), std::exception);
}

namespace {

// A screen with one button, reached through its window.
class ButtonForm : public Form {
public:
    ButtonForm() : Form(QStringLiteral("frmButton")) {}
    int clicks = 0;

protected:
    QWidget* createWindow() override
    {
        auto* w = new FormWindow(this);
        auto* b = new QPushButton(QStringLiteral("Go"), w);
        b->setObjectName(QStringLiteral("cmdGo"));
        connectControl<ButtonForm>(w, b, &QPushButton::clicked, [](ButtonForm& f) { ++f.clicks; });
        auto* item = new QAction(QStringLiteral("&Go"), w);
        item->setObjectName(QStringLiteral("mnuGo"));
        w->addAction(item);
        connectControl<ButtonForm>(w, item, &QAction::triggered, [](ButtonForm& f) { ++f.clicks; });
        return w;
    }
};

} // namespace

TEST_F(FormsTest, AScreensWindowIsBuiltOnceAndFollowsTheInstanceThatHoldsIt)
{
    const QString name = QStringLiteral("frmButton");
    Forms::registerForm(name, [] { return std::make_unique<ButtonForm>(); });
    auto* first = &static_cast<ButtonForm&>(Forms::get(name));
    first->Show();
    // QPointer turns null when the widget is destroyed, which tells a hidden window from a deleted
    // one.
    const QPointer<QWidget> built = first->window();
    first->Unload();
    EXPECT_FALSE(built->isVisible());
    first->Show();
    EXPECT_EQ(first->window(), built.data());

    // Released while open: the window goes with the instance's unload, to the next instance.
    Forms::release(name);
    first->Unload();
    Forms::collectGarbage();
    ASSERT_FALSE(built.isNull());
    auto& next = static_cast<ButtonForm&>(Forms::get(name));
    next.Show();
    EXPECT_EQ(next.window(), built.data());
    next.window()->findChild<QPushButton*>(QStringLiteral("cmdGo"))->click();
    EXPECT_EQ(next.clicks, 1);

    // A screen registered anew builds its own; every window goes at the end.
    Forms::release(name);
    next.Unload();
    Forms::registerForm(name, [] { return std::make_unique<ButtonForm>(); });
    Forms::collectGarbage();
    EXPECT_TRUE(built.isNull());
    Forms::get(name).Show();
    const QPointer<QWidget> rebuilt = Forms::get(name).window();
    ASSERT_FALSE(rebuilt.isNull());
    Forms::releaseAll();
    EXPECT_TRUE(rebuilt.isNull());
}

// Clicks and menu items (chosen or by their shortcut) that the window system
// hands over late reach a screen only while it is shown and still the
// program's own.
TEST_F(FormsTest, InputReachesAScreenOnlyWhileItIsShownAndNotReleased)
{
    const QString name = QStringLiteral("frmButton");
    Forms::registerForm(name, [] { return std::make_unique<ButtonForm>(); });
    auto& form = static_cast<ButtonForm&>(Forms::get(name));
    form.Show();
    QWidget* window = form.window();
    auto* go = window->findChild<QPushButton*>(QStringLiteral("cmdGo"));
    auto* item = window->findChild<QAction*>(QStringLiteral("mnuGo"));
    // A click on the button and the menu item: two inputs.
    const auto operate = [&] {
        QTest::mouseClick(go, Qt::LeftButton);
        item->trigger();
    };
    operate();
    EXPECT_EQ(form.clicks, 2);

    form.Hide(); // hidden, still open
    operate();
    EXPECT_EQ(form.clicks, 2);
    form.Show();
    form.Unload(); // closed
    operate();
    EXPECT_EQ(form.clicks, 2);
    form.Show();
    operate();
    EXPECT_EQ(form.clicks, 4);

    // Released while its window is still shown: the next instance will take the window.
    Forms::release(name);
    ASSERT_TRUE(window->isVisible());
    operate();
    EXPECT_EQ(form.clicks, 4);
}

TEST_F(FormsTest, RestoredRegistrationsReplaceThoseMadeSince)
{
    int made = 0;
    Forms::registerForm(QStringLiteral("frmX"), [&made] {
        ++made;
        return std::make_unique<PlainForm>(QStringLiteral("frmX"));
    });
    const Forms::Registrations before = Forms::registrations();
    Forms::registerForm(QStringLiteral("frmX"), [] { return std::make_unique<PlainForm>(QStringLiteral("frmX")); });
    Forms::registerForm(QStringLiteral("frmY"), [] { return std::make_unique<PlainForm>(QStringLiteral("frmY")); });

    Forms::restoreRegistrations(before);
    EXPECT_FALSE(Forms::isAvailable(QStringLiteral("frmY")));
    Forms::get(QStringLiteral("frmX"));
    EXPECT_EQ(made, 1);
}
