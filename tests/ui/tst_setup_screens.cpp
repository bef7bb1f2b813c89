// The first-run guide and the setup screen, driven through the whole program's start-up with key events
// only, on a desktop and in TV mode; screenshots go to screenshots/tst_setup_screens/ beside the binary.
#include "models/source.h"
#include "support/memory_secret_store.h"
#include "platform/json.h"
#include "services/diagnostics/crash_guard.h"
#include "state/app_state.h"
#include "state/settings_state.h"
#include "support/loopback_server.h"
#include "support/startup_stores.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/startup.h"
#include "ui/kit/form_kit.h"
#include "ui/kit/view_kit.h"
#include "ui/setup/onboarding_controller.h"
#include "ui/setup/setup_controller.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQmlProperty>
#include <QTest>
#include <functional>

using namespace velmora;
using test::StartupStores;

namespace {

// The secret entry of a source holds a small record; its password is under "pass".
QString storedPassword(const MemorySecretStore& secrets, const QString& source)
{
    // An entry that is absent, does not parse as an object or has no "pass" member gives an empty
    // string, so a comparison with the expected password fails instead of crashing. The bare text
    // that seedSources() puts in the store is not such a record and would read as empty here too;
    // this helper is for passwords the program itself has saved.
    const auto record = parseJson(secrets.values.value("pass:" + source));
    if (!record || !record->is_object() || !record->contains("pass"))
        return {};
    return jsonString(record->at("pass"));
}


// Gives null when the engine does not exist, when the QML loaded no root object or when the first
// root is not a window. The helpers below that read the focus dereference the window without a
// check, so a test verifies this result before using them.
QQuickWindow* windowOf(const Startup& s)
{
    if (!s.engine() || s.engine()->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow*>(s.engine()->rootObjects().first());
}

// Every item of the window's visual tree, parents before children.
QList<QQuickItem*> allItems(QQuickWindow* w)
{
    QList<QQuickItem*> out;
    if (!w)
        return out;
    // An explicit stack instead of recursion. The content item itself is the first entry of the
    // result.
    QList<QQuickItem*> stack{w->contentItem()};
    while (!stack.isEmpty()) {
        QQuickItem* i = stack.takeLast();
        out << i;
        const auto children = i->childItems();
        // Children are pushed last to first because the stack hands out its newest entry first:
        // for the children A and B, B goes on before A, so A and everything below it come out
        // before B. That gives the order of a depth-first walk, which find() relies on for its
        // first match.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack << *it;
    }
    return out;
}

// Returns the first item of that name in tree order, or null. Hidden items are found as well, so a
// result says that the item exists, not that it is on screen; visibleItem() asks for both. When
// two items share a name, the one met first wins.
QQuickItem* find(QQuickWindow* w, const QString& name)
{
    for (QQuickItem* i : allItems(w))
        if (i->objectName() == name)
            return i;
    return nullptr;
}

// Whether the focused item is the named item or lies inside it.
bool focusIn(QQuickWindow* w, const QString& name)
{
    // Starts at the focused item and climbs, so naming a container such as "choices-uiScale" is
    // true for whichever chip in it has the focus. With nothing focused the loop does not run and
    // the answer is false.
    for (QQuickItem* i = w->activeFocusItem(); i; i = i->parentItem())
        if (i->objectName() == name)
            return true;
    return false;
}

// An item without a "label" property and a window without focus both give an empty string, so an
// empty label cannot be used as a target for tabToLabel().
QString focusedLabel(QQuickWindow* w)
{
    QQuickItem* i = w->activeFocusItem();
    return i ? i->property("label").toString() : QString();
}

// Text for failure messages: the class of the focused item, then it and its ancestors from the
// inside out as name[label]. Ancestors with neither a name nor a label are left out to keep the
// chain short, and an unnamed chip labelled TV shows as "[TV]".
QString describeFocus(QQuickWindow* w)
{
    QQuickItem* i = w->activeFocusItem();
    if (!i)
        return QStringLiteral("(nothing)");
    QStringList chain{QString::fromLatin1(i->metaObject()->className())};
    for (; i; i = i->parentItem())
        if (!i->objectName().isEmpty() || i->property("label").isValid())
            chain << (i->objectName() + u'[' + i->property("label").toString() + u']');
    return chain.join(QStringLiteral(" < "));
}

// Each key is a press and a release sent to the window, and QTest has delivered both when this
// returns. A direct effect, such as a written setting, can therefore be compared on the next line;
// anything that runs over later frames or timers needs a QTRY check.
void press(QQuickWindow* w, Qt::Key key, int times = 1)
{
    for (int n = 0; n < times; ++n)
        QTest::keyClick(w, key);
}

// Types text as key presses (ASCII only).
void typeText(QQuickWindow* w, const QString& text)
{
    // toLatin1() turns a character outside Latin-1 into a null character, so such text would not
    // reach the field as written.
    for (QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

// Presses the key until the condition holds, at most `limit` times.
bool pressUntil(QQuickWindow* w, Qt::Key key, const std::function<bool()>& done, int limit = 60)
{
    // The condition is tested before each key, so nothing is pressed when it already holds. With a
    // limit of 10 there are at most ten keys and eleven tests, the last one after the loop for the
    // state the tenth key left. The limit ends the walk when the focus runs in a circle that does
    // not contain the target.
    for (int n = 0; n < limit; ++n) {
        if (done())
            return true;
        QTest::keyClick(w, key);
    }
    return done();
}

// Compares the label exactly and stops at the first focused item that carries it. The labels are
// the English ones on screen, so this helper suits tests that run in English.
bool tabToLabel(QQuickWindow* w, const QString& label)
{
    return pressUntil(w, Qt::Key_Tab, [&] { return focusedLabel(w) == label; });
}

// Stops as soon as the focus enters the named item or anything inside it, which for a group is its
// first control reached and not a particular one.
bool tabToName(QQuickWindow* w, const QString& name)
{
    return pressUntil(w, Qt::Key_Tab, [&] { return focusIn(w, name); });
}

// isVisible() already takes hidden ancestors into account, but not opacity or scrolling. A missing
// item counts as not visible, so a negated check passes both for an item that was never created
// and for one that is hidden.
bool visibleItem(QQuickWindow* w, const QString& name)
{
    QQuickItem* i = find(w, name);
    return i && i->isVisible();
}

// The texts of every visible text item of the window.
QStringList visibleTexts(QQuickWindow* w)
{
    // Keeps tree order and duplicates: a control with a "text" property and the text item inside
    // it each add their own entry. Tests that compare the entire list therefore also check that
    // nothing else is drawn.
    QStringList out;
    const auto items = allItems(w);
    for (QQuickItem* i : items) {
        if (!i->isVisible() || !i->property("text").isValid())
            continue;
        // The climb is needed for opacity, which each item reports for itself alone: a label of
        // opacity 1 inside a page faded to 0 is not on screen.
        bool shown = true;
        for (QQuickItem* p = i; p; p = p->parentItem())
            if (!p->isVisible() || p->opacity() == 0)
                shown = false;
        const QString t = i->property("text").toString();
        if (shown && !t.isEmpty())
            out << t;
    }
    return out;
}

}  // namespace

// QTest runs the private slots as tests in the order they are declared here, initTestCase() first,
// and calls a slot once for each row of the function with the same name and "_data". Tests that
// need a window create their own stores and start-up, so settings and sources do not pass from one
// to the next; the members below are what they share.
class TestSetupScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void connectPlan_data();
    void connectPlan();
    void testAddress_data();
    void testAddress();
    void chosenChip_data();
    void chosenChip();
    void revealScroll_data();
    void revealScroll();

    void onboardingByKeyboard_data();
    void onboardingByKeyboard();
    void skipSetupKeepsWhatWasChosen();
    void onboardingEscapeGoesBack();
    void returnInThePlaylistAddressConnects_data();
    void returnInThePlaylistAddressConnects();
    void rerunEndsWithDone();

    void setupConnectSplitsALink_data();
    void setupConnectSplitsALink();
    void failedLoadShowsItsError();
    void testConnectionReportHasNoLogin();
    void unusableAddressIsRefused_data();
    void unusableAddressIsRefused();
    void demoFromAFreshStart_data();
    void demoFromAFreshStart();
    void syncAccountOnlyWhileSignedOut();
    void removingASavedSourceAsksFirst();
    void savedSourceWithoutPasswordAsksForIt();
    void loadingShowsOnlyTheSpinner();
    void startLoadsWithoutTheForm();
    void confirmDialogAnswers();
    void toastShowsOnlyTheLatest();
    void spanishScreensShowNoEnglishKeys();

private:
    void shot(QQuickWindow* w, const QString& name);
    // Set once by initTestCase() and read by shot(), so no screenshot can be taken before that has
    // run.
    QString m_shots;
    test::ScopedAppRoot m_root;
};

void TestSetupScreens::initTestCase()
{
    // applicationDirPath() needs a living application object, which main() creates before the
    // tests run. mkpath() also creates missing parents and accepts a directory that is already
    // there, so a repeated run overwrites the earlier pictures.
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/tst_setup_screens"));
    QDir().mkpath(m_shots);
    // Waited for here, before any test starts the program; onboardingByKeyboard() puts
    // CrashGuard's last log into a failure message.
    test::await(CrashGuard::init());
}

void TestSetupScreens::shot(QQuickWindow* w, const QString& name)
{
    // The QVERIFY macros leave only the function they stand in. A failure here marks the running
    // test as failed and skips the picture, and the calling test goes on with its next line.
    QVERIFY(w);
    QVERIFY(test::waitUntilStill(w));  // focus rings, fades and scrolling have run out
    const QString path = m_shots + u'/' + name + u".png";
    QVERIFY(w->grabWindow().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// ------------------------------------------------------------------ pure decisions

void TestSetupScreens::connectPlan_data()
{
    // The values of a row follow the columns in this order, and QTest checks their types at run
    // time, not when compiling. Plain string literals are turned into QString by the row itself.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("wantName");
    QTest::addColumn<QString>("wantAddress");
    QTest::addColumn<QString>("wantUser");
    QTest::addColumn<QString>("wantPassword");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("problem");  // empty: the source can be added

    // These two texts are compared word for word with the ones planConnect() gives, so a change of
    // wording there needs the same change here and in unusableAddressIsRefused_data().
    const QString blank = QStringLiteral("Enter a server address first.");
    const QString unusable = QStringLiteral("That address does not look right. Start with http:// or https://");
    const QString link = QStringLiteral("http://tv.example:8080/get.php?username=alice&password=s3cret&type=m3u_plus");
    QTest::newRow("xtream link split") << "xtream" << "My Provider" << link << "" << ""
                                       << "My Provider" << "http://tv.example:8080" << "alice" << "s3cret" << true << "";
    // User and password are decided separately: "  bob " is trimmed to bob and replaces alice,
    // while the empty password field is filled with s3cret from the link.
    QTest::newRow("typed user wins, link password used")
        << "xtream" << "P" << link << "  bob " << "" << "P" << "http://tv.example:8080" << "bob" << "s3cret" << true << "";
    QTest::newRow("typed password wins") << "xtream" << "P" << link << "" << "mine" << "P" << "http://tv.example:8080"
                                         << "alice" << "mine" << true << "";
    // A link is split only when both parts of the login have a value. Here "password=" is empty,
    // so the address stays as typed and alice is not taken out of it.
    QTest::newRow("link without password value is not split")
        << "xtream" << "P" << "http://tv.example/get.php?username=alice&password=" << "" << ""
        << "P" << "http://tv.example/get.php?username=alice&password=" << "" << "" << false << "";
    // Without a split the typed login is passed on unchanged next to the complete address.
    QTest::newRow("link without password is not split")
        << "xtream" << "P" << "http://tv.example/get.php?username=alice" << "u" << "p"
        << "P" << "http://tv.example/get.php?username=alice" << "u" << "p" << false << "";
    // The same link as in the first row, but a playlist is fetched from exactly this address, so
    // cutting off its path and query would lose the list.
    QTest::newRow("m3u keeps the link whole") << "m3u" << "P" << link << "" << "" << "P" << link << "" << "" << false << "";
    // A name of blanks is empty after trimming, and the second argument of planConnect() takes its
    // place.
    QTest::newRow("blank name") << "m3u" << "   " << "http://a/list.m3u" << "" << "" << "Source"
                                << "http://a/list.m3u" << "" << "" << false << "";
    // Blanks may be part of a password, so " pa ss " comes through with all three of its blanks,
    // while tabs, blanks and line breaks around the other fields are removed.
    QTest::newRow("password keeps its blanks, the rest is trimmed")
        << "xtream" << " Home \t" << "  http://tv.example:8080 \n" << " alice " << " pa ss "
        << "Home" << "http://tv.example:8080" << "alice" << " pa ss " << false << "";
    // U+FEFF is not white space to QString::trimmed(), so the plan has to remove it separately. It
    // is invisible on screen, and a name that kept it would not equal the same name typed by hand.
    QTest::newRow("byte order mark is trimmed") << "m3u" << QString::fromUtf8("\uFEFFList") << "http://a/b.m3u" << ""
                                                << "" << "List" << "http://a/b.m3u" << "" << "" << false << "";
    // An address that cannot load is refused before anything is saved.
    QTest::newRow("empty address") << "xtream" << "P" << "" << "" << "" << "P" << "" << "" << "" << false << blank;
    // Trimming comes before the check, so an address of blanks and line breaks is reported as
    // missing and not as malformed.
    QTest::newRow("m3u of blank lines") << "m3u" << "P" << " \n\t\n" << "" << "" << "P" << "" << "" << "" << false
                                        << blank;
    QTest::newRow("host and port without a scheme")
        << "xtream" << "P" << "tv.example:8080" << "u" << "p" << "P" << "tv.example:8080" << "u" << "p" << false
        << unusable;
    QTest::newRow("scheme without a host") << "xtream" << "P" << "http://" << "u" << "p" << "P" << "http://" << "u"
                                           << "p" << false << unusable;
    QTest::newRow("another scheme") << "m3u" << "P" << "ftp://a/list.m3u" << "" << "" << "P" << "ftp://a/list.m3u"
                                    << "" << "" << false << unusable;
    QTest::newRow("a local file") << "m3u" << "P" << "file:///etc/passwd" << "" << "" << "P" << "file:///etc/passwd"
                                  << "" << "" << false << unusable;
    // The field of a playlist source may hold several lines. One loadable line is enough to accept
    // it, and the line that cannot load stays in the saved address.
    QTest::newRow("m3u loads when one of its lines does")
        << "m3u" << "P" << "list.m3u\nhttp://a/b.m3u" << "" << "" << "P" << "list.m3u\nhttp://a/b.m3u" << ""
        << "" << false << "";
}

void TestSetupScreens::connectPlan()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, wantName);
    QFETCH(QString, wantAddress);
    QFETCH(QString, wantUser);
    QFETCH(QString, wantPassword);
    QFETCH(bool, split);

    // sourceTypeFromName() gives an optional that is dereferenced unchecked, so the type column
    // has to hold a name it knows.
    const ConnectForm form{*sourceTypeFromName(type), name, address, user, password};
    const ConnectPlan plan = planConnect(form, QStringLiteral("Source"));
    QCOMPARE(plan.source.name, wantName);
    QCOMPARE(plan.source.type, *sourceTypeFromName(type));
    QCOMPARE(plan.source.url, wantAddress);
    QCOMPARE(plan.source.user, wantUser);
    QCOMPARE(plan.source.pass, wantPassword);
    QCOMPARE(plan.splitLink, split);
    QFETCH(QString, problem);
    // A plan without a problem has no value here, which value_or() maps to the empty string used
    // in the table.
    QCOMPARE(plan.problem.value_or(QString()), problem);
}

void TestSetupScreens::testAddress_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("want");  // empty: no usable address

    // Path and query go and the port stays, so that the test asks the server itself and does not
    // send the login in the link.
    QTest::newRow("xtream link tests its base") << "xtream"
                                                << "https://tv.example:8443/get.php?username=a&password=b"
                                                << "https://tv.example:8443";
    QTest::newRow("host and port without scheme") << "xtream" << " tv.example:8080 " << "http://tv.example:8080";
    QTest::newRow("m3u first line only") << "m3u" << "http://one.example/a.m3u\nhttp://two.example/b.m3u"
                                         << "http://one.example/a.m3u";
    // Taking the base of a link is tied to the xtream type; a playlist is tested at its full
    // address.
    QTest::newRow("m3u link is not split") << "m3u" << "http://tv.example/get.php?username=a&password=b"
                                           << "http://tv.example/get.php?username=a&password=b";
    QTest::newRow("empty") << "xtream" << "   " << "";
    QTest::newRow("no host") << "m3u" << "http://" << "";
    // The file address parses as a URL but names no host, so there is nothing to connect to.
    QTest::newRow("no host after the scheme") << "xtream" << "file:///etc/passwd" << "";
    // The field starts with a line break. Taking the first line before trimming would give an
    // empty address; trimming first gives the line with two.example, whose trailing blank is
    // removed as well.
    QTest::newRow("m3u field is trimmed before its first line is taken")
        << "m3u" << "\n http://two.example/b.m3u \nhttp://three.example/c.m3u" << "http://two.example/b.m3u";
}

void TestSetupScreens::testAddress()
{
    QFETCH(QString, type);
    QFETCH(QString, field);
    QFETCH(QString, want);
    const auto url = connectionTestUrl(*sourceTypeFromName(type), field);
    if (want.isEmpty()) {
        // The message names the address that was found although none was expected; the inner test
        // keeps it from reading an empty optional.
        QVERIFY2(!url, qPrintable(url ? url->toString() : QString()));
        return;
    }
    QVERIFY(url);
    QCOMPARE(url->toString(), want);
}

void TestSetupScreens::chosenChip_data()
{
    // The wanted number is the position of the chip among the options of the key, counted from 0,
    // and -1 stands for no chip chosen. The current value is a QVariant because the stored
    // settings have different types.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<int>("want");

    QTest::newRow("text") << "tvMode" << QVariant(QStringLiteral("on")) << 1;
    QTest::newRow("unknown text") << "tvMode" << QVariant(QStringLiteral("maybe")) << -1;
    // An empty text is a real value here and selects the first chip; it is not treated as a
    // setting without a match.
    QTest::newRow("empty text is an option") << "audioLang" << QVariant(QString()) << 0;
    QTest::newRow("real") << "uiScale" << QVariant(1.15) << 2;
    // Numbers are compared by value across types: the integer 1 selects the chip for 1.0. The next
    // row shows that only equal values count, since 1.2 does not fall to its neighbour 1.15.
    QTest::newRow("real 1 matches 1.0") << "uiScale" << QVariant(qint64(1)) << 1;
    QTest::newRow("real set elsewhere") << "uiScale" << QVariant(1.2) << -1;
    QTest::newRow("integer") << "tvWidth" << QVariant(qint64(1600)) << 3;
    // Text is not converted to a number: "1600" selects nothing although the integer 1600 selects
    // the chip at position 3.
    QTest::newRow("number is no text") << "tvWidth" << QVariant(QStringLiteral("1600")) << -1;
    QTest::newRow("unknown key") << "layout" << QVariant(QStringLiteral("marquee")) << -1;
}

void TestSetupScreens::chosenChip()
{
    QFETCH(QString, key);
    QFETCH(QVariant, current);
    QFETCH(int, want);
    QCOMPARE(chosenOption(onboardingOptions(key), current), want);
}

void TestSetupScreens::revealScroll_data()
{
    // A view 400 high over 1000 of content, 24 to spare around the focused control.
    QTest::addColumn<double>("contentY");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("want");

    // At 100 the view shows 100 to 500. The control with its margin spans 176 to 274, which lies
    // inside, so the position is kept.
    QTest::newRow("in view: no move") << 100.0 << 200.0 << 50.0 << 100.0;
    // The lower edge is at 550. Adding the margin of 24 and subtracting the view height of 400
    // gives 174, the smallest move that shows the control with its margin.
    QTest::newRow("below: just enough") << 0.0 << 500.0 << 50.0 << 174.0;
    // The control starts above the visible part, so its top less the margin becomes the new
    // position: 200 - 24 = 176.
    QTest::newRow("above: to its top") << 300.0 << 200.0 << 50.0 << 176.0;
    // The control does not fit. Aligning its lower edge would give 900 + 24 - 400 = 524 and hide
    // its beginning, so the top decides: 300 - 24 = 276.
    QTest::newRow("taller than the view: its top") << 0.0 << 300.0 << 600.0 << 276.0;
    // The lower edge with its margin asks for 1000 + 24 - 400 = 624, but the content ends at 1000
    // and the furthest position is 1000 - 400 = 600.
    QTest::newRow("never past the end") << 0.0 << 960.0 << 40.0 << 600.0;
    // 10 - 24 would be -14, which is held at 0.
    QTest::newRow("never before the start") << 300.0 << 10.0 << 40.0 << 0.0;
}

void TestSetupScreens::revealScroll()
{
    QFETCH(double, contentY);
    QFETCH(double, top);
    QFETCH(double, height);
    QFETCH(double, want);
    QCOMPARE(FormKit::reveal(contentY, 400, 1000, top, height, 24), want);
}

// ------------------------------------------------------------------ onboarding

void TestSetupScreens::onboardingByKeyboard_data()
{
    QTest::addColumn<bool>("tv");
    QTest::newRow("desktop") << false;
    QTest::newRow("tv") << true;
}

void TestSetupScreens::onboardingByKeyboard()
{
    QFETCH(bool, tv);
    const QString mode = tv ? QStringLiteral("tv") : QStringLiteral("desktop");
    // Declared before the start-up in all these tests: locals are destroyed in reverse order, so
    // the stores outlive the program that works on them. What a test wants the program to find at
    // its start has to be written to them before start().
    StartupStores stores;
    if (tv)
        stores.prefs.setString("tvMode", "on");
    Startup s(stores.options());
    test::await(s.start());
    QCOMPARE(s.root()->screenName(), QString("onboarding"));
    QQuickWindow* w = windowOf(s);
    QVERIFY(w);
    // Key events and focus need a window that is really shown, so nothing is pressed before it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY2(find(w, "onboardingNext"), qPrintable(CrashGuard::lastLog()));
    // The guide's root has no object name to search for, so it is recognised by its "doneAction"
    // property while climbing from the Next button. It is kept for reading "step", which tells the
    // page without relying on its texts.
    QQuickItem* screen = find(w, "onboardingNext")->parentItem();
    while (screen && !screen->property("doneAction").isValid())
        screen = screen->parentItem();
    QVERIFY(screen);

    // Step 0: no Back, Next focused, a fifth of the bar.
    QTRY_VERIFY(focusIn(w, "onboardingNext"));
    QCOMPARE(find(w, "onboardingCounter")->property("text").toString(), QString("Step 1 of 5"));
    // One step of five is 1 / 5 = 0.2, so the bar counts the current step as filled; on the last
    // step it reaches 1.0.
    QCOMPARE(find(w, "onboardingProgress")->property("filled").toDouble(), 0.2);
    QVERIFY(!visibleItem(w, "onboardingBack"));
    shot(w, mode + "-onboarding-0-welcome");

    // Step 1: the screen. Each chip writes its setting the moment it is chosen.
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("step").toInt(), 1);
    QTRY_VERIFY(focusIn(w, "onboardingNext"));
    QVERIFY(visibleItem(w, "onboardingBack"));
    if (tv) {
        QVERIFY(visibleItem(w, "choices-tvWidth"));
        QVERIFY2(tabToLabel(w, "Smaller"), qPrintable(describeFocus(w)));
        press(w, Qt::Key_Return);
        // The store and the live settings are both checked: the first proves that the choice would
        // survive a restart, the second that it applies now.
        QCOMPARE(stores.prefs.getInt("tvWidth"), std::optional<qint64>(1440));
        QCOMPARE(s.settings()->tvWidth(), 1440);
        // Back to the standard width (the screenshots stay unscaled).
        press(w, Qt::Key_Left);
        QCOMPARE(focusedLabel(w), QString("Standard"));
        press(w, Qt::Key_Return);
        QCOMPARE(stores.prefs.getInt("tvWidth"), std::optional<qint64>(1280));
    } else {
        // "TV" turns TV mode on at once and offers the width; "Phone or computer" takes both back.
        QVERIFY(!visibleItem(w, "choices-tvWidth"));
        QVERIFY2(tabToLabel(w, "TV"), qPrintable(describeFocus(w)));
        press(w, Qt::Key_Return);
        QCOMPARE(stores.prefs.getString("tvMode"), std::optional<QString>("on"));
        QVERIFY(s.settings()->isTv());
        QTRY_VERIFY(visibleItem(w, "choices-tvWidth"));
        QVERIFY(focusedLabel(w) == "TV");  // the chip kept the focus while the step changed around it
        press(w, Qt::Key_Right);
        QCOMPARE(focusedLabel(w), QString("Phone or computer"));
        press(w, Qt::Key_Return);
        // Going back writes "off"; it does not remove the key, so the choice stays an explicit one
        // in the store.
        QCOMPARE(stores.prefs.getString("tvMode"), std::optional<QString>("off"));
        QVERIFY(!s.settings()->isTv());
        QTRY_VERIFY(!visibleItem(w, "choices-tvWidth"));
    }
    QVERIFY(tabToLabel(w, "Large"));
    press(w, Qt::Key_Return);
    QCOMPARE(stores.prefs.getDouble("uiScale"), std::optional<double>(1.15));
    // The ring of the focused chosen chip stands apart from the accent fill drawn inside it.
    {
        QQuickItem* chip = w->activeFocusItem();
        // The ring is looked up as a QObject child of the focused chip, so the chip itself must
        // hold the focus here and not an item inside it.
        QQuickItem* ring = chip->findChild<QQuickItem*>(QStringLiteral("focusRing"));
        QVERIFY(ring);
        const qreal width = chip->property("ringWidth").toReal();
        // The fill is sampled from a picture, so its animation has to be over before the window is
        // grabbed.
        QVERIFY(test::waitUntilStill(w));
        const QImage image = w->grabWindow();
        // The sample lies 8 units inside the left border at half height, beyond the ring. Scene
        // coordinates are logical and the grabbed image is in device pixels, hence the factor: at
        // a ratio of 2 a point at x 30 is read at pixel 60.
        const QPointF inside = chip->mapToScene(QPointF(width + 8, chip->height() / 2)) * image.devicePixelRatio();
        const QColor fill = image.pixelColor(inside.toPoint());
        // The ring's colour fades in: wait for the contrast it ends with.
        QTRY_VERIFY2(ViewKit::contrast(QQmlProperty::read(ring, "border.color").value<QColor>(), fill, fill) >= 3.0,
                     qPrintable(QQmlProperty::read(ring, "border.color").value<QColor>().name() + " " + fill.name()));
    }
    shot(w, mode + "-onboarding-1-screen");

    // Up from Next reaches the chips just above it, not the far "Skip setup" in the same column.
    QVERIFY(tabToName(w, "onboardingNext"));
    press(w, Qt::Key_Up);
    // The expected group differs because TV mode adds the width chips to this step, and these are
    // then the ones closest above the button.
    QVERIFY2(focusIn(w, tv ? "choices-tvWidth" : "choices-uiScale"), qPrintable(describeFocus(w)));

    // Step 2: the layout, in the layout picker.
    QVERIFY(tabToName(w, "onboardingNext"));
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("step").toInt(), 2);
    QVERIFY(visibleItem(w, "onboardingLayoutPicker"));
    QVERIFY(tabToName(w, "card-daylight"));
    press(w, Qt::Key_Return);
    QCOMPARE(stores.prefs.getString("layout"), std::optional<QString>("daylight"));
    // The picker applies the layout to the running program at once, with the guide still open and
    // no need to go on to the next step.
    QCOMPARE(s.settings()->layoutName(), QString("daylight"));
    // Down walks the cards to the bottom row, the view at rest before each key as when a user looks first: it
    // leaves them for the buttons below the view only from there (it left from the last card of a group), and
    // it scrolls the step down to its closing sentence.
    QQuickItem* lastCard = nullptr;
    // Remembers each card before leaving it, so that lastCard is the one from which Down went to
    // something else. The limit of 30 keys ends the loop if the focus never leaves the cards, and
    // the comparison with the bottom row then judges where it stopped.
    for (int n = 0; n < 30 && w->activeFocusItem()->objectName().startsWith("card-"); ++n) {
        lastCard = w->activeFocusItem();
        QVERIFY(test::waitUntilStill(w));
        press(w, Qt::Key_Down);
    }
    QVERIFY(lastCard);
    QQuickItem* picker = find(w, "onboardingLayoutPicker");
    qreal bottomRow = 0;
    // The bottom row is the greatest top edge among the visible cards inside the picker, measured
    // in the picker's own coordinates so that scrolling does not change it. The ancestor test
    // leaves out cards drawn elsewhere in the window.
    for (QQuickItem* i : allItems(w))
        if (i->objectName().startsWith("card-") && i->isVisible() && picker->isAncestorOf(i))
            bottomRow = std::max(bottomRow, i->mapToItem(picker, QPointF(0, 0)).y());
    QCOMPARE(lastCard->mapToItem(picker, QPointF(0, 0)).y(), bottomRow);
    {
        QQuickItem* last = nullptr;
        // The loop runs to the end and keeps the last match. Parents come before children, so when
        // a component and the text item inside it hold the same sentence, the inner item that
        // draws it is the one measured.
        for (QQuickItem* i : allItems(w))
            if (i->property("text").toString() == "You can switch any time in Settings > Appearance > Layout.")
                last = i;
        QVERIFY(last);
        QQuickItem* view = last->parentItem();
        // The scrolling view is found by its class name, so the test does not need the private Qt
        // header that declares it.
        while (view && !view->inherits("QQuickFlickable"))
            view = view->parentItem();
        QVERIFY(view);
        const auto sceneRect = [](QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        // Both rectangles are in scene coordinates, and the view's must contain the whole
        // sentence, not just touch it. The check is repeated for a while because scrolling takes
        // some frames.
        QTRY_VERIFY2(sceneRect(view).contains(sceneRect(last)),
                     qPrintable(QString("%1 > %2").arg(sceneRect(last).bottom()).arg(sceneRect(view).bottom())));
    }
    shot(w, mode + "-onboarding-2-look");

    // Step 3: playback.
    QVERIFY(tabToName(w, "onboardingNext"));
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("step").toInt(), 3);
    QVERIFY(tabToLabel(w, "Spanish"));
    press(w, Qt::Key_Return);
    QCOMPARE(stores.prefs.getString("audioLang"), std::optional<QString>("es,spa"));
    // Makes sure that subtitles start switched on. Otherwise the key press below would turn them
    // on and the value false would not prove the switch.
    QVERIFY(s.settings()->subsOn());
    QVERIFY(tabToName(w, "subsOnSwitch"));
    press(w, Qt::Key_Return);
    QCOMPARE(stores.prefs.getBool("subsOn"), std::optional<bool>(false));
    QCOMPARE(find(w, "subsOnKnob")->property("on").toBool(), false);
    shot(w, mode + "-onboarding-3-playback");

    // Step 4: the provider; Next wrote nothing.
    const QStringList keysBefore = stores.prefs.keys();
    QVERIFY(tabToName(w, "onboardingNext"));
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("step").toInt(), 4);
    QCOMPARE(stores.prefs.keys(), keysBefore);
    QCOMPARE(find(w, "onboardingCounter")->property("text").toString(), QString("Step 5 of 5"));
    QCOMPARE(find(w, "onboardingProgress")->property("filled").toDouble(), 1.0);
    QCOMPARE(find(w, "onboardingNext")->property("text").toString(), QString("Connect my provider"));
    QVERIFY(focusIn(w, "onboardingNext"));
    shot(w, mode + "-onboarding-4-provider");

    // Back goes one step back, Next forward again.
    QVERIFY(tabToName(w, "onboardingBack"));
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("step").toInt(), 3);
    // Going back puts the focus on Next and not on Back, so one more select returns to the step
    // just left.
    QVERIFY(focusIn(w, "onboardingNext"));
    press(w, Qt::Key_Return);
    QCOMPARE(screen->property("step").toInt(), 4);

    press(w, Qt::Key_Return);
    QTRY_COMPARE(s.root()->screenName(), QString("setup"));
    // The flag makes the next start open the setup screen directly, which is how SetupRun gets
    // past the guide.
    QCOMPARE(stores.prefs.getBool("onboarded"), std::optional<bool>(true));
    // The choices stay.
    QCOMPARE(stores.prefs.getDouble("uiScale"), std::optional<double>(1.15));
    QCOMPARE(stores.prefs.getString("audioLang"), std::optional<QString>("es,spa"));
}

void TestSetupScreens::skipSetupKeepsWhatWasChosen()
{
    StartupStores stores;
    Startup s(stores.options());
    test::await(s.start());
    QQuickWindow* w = windowOf(s);
    QTRY_VERIFY(focusIn(w, "onboardingNext"));
    press(w, Qt::Key_Return);
    QVERIFY(tabToLabel(w, "Extra large"));
    press(w, Qt::Key_Return);
    // The chip has already written its value, so skipping has nothing to save and must only leave
    // it alone. The store and the live setting are read again after the screen has changed.
    QCOMPARE(stores.prefs.getDouble("uiScale"), std::optional<double>(1.3));
    QVERIFY(tabToName(w, "onboardingSkip"));
    shot(w, "desktop-onboarding-skip");
    press(w, Qt::Key_Return);
    QTRY_COMPARE(s.root()->screenName(), QString("setup"));
    QCOMPARE(stores.prefs.getBool("onboarded"), std::optional<bool>(true));
    QCOMPARE(stores.prefs.getDouble("uiScale"), std::optional<double>(1.3));
    QCOMPARE(s.settings()->uiScale(), 1.3);
}

void TestSetupScreens::rerunEndsWithDone()
{
    StartupStores stores;
    // The flag is set in advance so that the program opens on the setup screen; the only guide in
    // the window is then the one created below, and the searches by name cannot meet another.
    stores.prefs.setBool("onboarded", true);
    Startup s(stores.options());
    test::await(s.start());
    QQuickWindow* w = windowOf(s);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The guide as the About page pushes it again: over the current screen, with its own done action.
    QQmlComponent component(s.engine());
    component.setData("import QtQuick\nimport Velmora\nOnboardingScreen {\n    property int doneCount: 0\n"
                      "    rerun: true\n    doneAction: function() { doneCount++ }\n}\n",
                      QUrl(QStringLiteral("qrc:/tst_setup_screens/Rerun.qml")));
    // The unique_ptr owns the object until it is known to exist, then release() passes it on and
    // the window becomes its owner.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* guide = qobject_cast<QQuickItem*>(object.release());
    guide->setParent(w);
    // The QObject parent decides who deletes the item and the parent item decides where it is
    // drawn, so both are set. An item created this way gets no size from a layout; it is given the
    // window's size, and a z value that puts it above the current screen.
    guide->setParentItem(w->contentItem());
    guide->setSize(QSizeF(w->width(), w->height()));
    guide->setZ(100);
    guide->forceActiveFocus();
    QTRY_VERIFY(focusIn(w, "onboardingNext"));

    // Four presses lead from step 0 to step 4. The text is checked before each of them, so "Done"
    // may appear on the last step alone.
    for (int step = 0; step < 4; ++step) {
        QCOMPARE(find(w, "onboardingNext")->property("text").toString(), QString("Next"));
        press(w, Qt::Key_Return);
        QTRY_VERIFY(focusIn(w, "onboardingNext"));
    }
    QCOMPARE(guide->property("step").toInt(), 4);
    QCOMPARE(find(w, "onboardingNext")->property("text").toString(), QString("Done"));
    QVERIFY(visibleTexts(w).contains("You are all set. Your provider and everything else stay as they are."));
    // The ordinary guide asks for a provider on its last step; in a rerun that part must be gone,
    // since a source may already be set up.
    QVERIFY(!visibleTexts(w).contains("Xtream login"));
    shot(w, "desktop-onboarding-rerun-done");
    press(w, Qt::Key_Return);
    QCOMPARE(guide->property("doneCount").toInt(), 1);
    // The rerun changes nothing about the sources or the onboarding flag.
    QCOMPARE(stores.prefs.getBool("onboarded"), std::optional<bool>(true));
    QVERIFY(s.app()->sources().isEmpty());
}

// ------------------------------------------------------------------ setup screen

namespace {

// A program start that opens on the setup screen. A test may fill the stores first, then calls
// start() once and works with the window and the controller. The stores stand before the start-up
// so that they are destroyed after it.
struct SetupRun {
    StartupStores stores;
    std::unique_ptr<Startup> startup;
    QQuickWindow* window = nullptr;
    // Found in the window and owned there; like the window pointer it is valid only as long as the
    // start-up lives.
    SetupController* controller = nullptr;

    // The checks in here leave only this function. After a failure the test is marked as failed,
    // but its caller continues and may find the window or the controller still null.
    void start(bool tv)
    {
        // Without this flag the program would open the guide instead, and the screen check below
        // would fail.
        stores.prefs.setBool("onboarded", true);
        if (tv)
            stores.prefs.setString("tvMode", "on");
        startup = std::make_unique<Startup>(stores.options());
        test::await(startup->start());
        window = windowOf(*startup);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(startup->root()->screenName(), QString("setup"));
        controller = window->findChild<SetupController*>("setupController");
        QVERIFY(controller);
    }
};

}  // namespace

void TestSetupScreens::setupConnectSplitsALink_data()
{
    QTest::addColumn<bool>("tv");
    QTest::newRow("desktop") << false;
    QTest::newRow("tv") << true;
}

void TestSetupScreens::setupConnectSplitsALink()
{
    QFETCH(bool, tv);
    const QString mode = tv ? QStringLiteral("tv") : QStringLiteral("desktop");
    SetupRun run;
    run.start(tv);
    QQuickWindow* w = run.window;
    // The phone button takes the first focus on a TV, the address field on a desktop.
    QTRY_VERIFY2(focusIn(w, tv ? "setupPhone" : "setupAddress"), qPrintable(describeFocus(w)));
    QVERIFY(visibleItem(w, "setupSync"));
    QVERIFY(!visibleItem(w, "setupSaved"));
    shot(w, mode + "-setup");

    if (tv) {
        // The remote's arrows walk down the form to the address field.
        QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusIn(w, "setupAddress"); }, 10));
    }
    // On a TV the field edits only once select opened it.
    if (tv)
        press(w, Qt::Key_Return);
    const QString link = QStringLiteral("http://127.0.0.1:9/get.php?username=alice&password=s3cret");
    typeText(w, link);
    // Typing does not split anything; the field keeps the complete link until Connect is pressed.
    QCOMPARE(run.controller->address(), link);
    // A typed user name wins over the link's.
    press(w, Qt::Key_Down);
    QVERIFY2(focusIn(w, "setupUser"), qPrintable(describeFocus(w)));
    if (tv)
        press(w, Qt::Key_Return);
    typeText(w, "bob");
    shot(w, mode + "-setup-typed");
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusIn(w, "setupConnect"); }, 5));
    press(w, Qt::Key_Return);

    // The fields show the split link.
    QCOMPARE(run.controller->address(), QString("http://127.0.0.1:9"));
    QCOMPARE(run.controller->user(), QString("bob"));
    QCOMPARE(run.controller->password(), QString("s3cret"));
    QCOMPARE(find(w, "setupAddress")->property("value").toString(), QString("http://127.0.0.1:9"));
    QCOMPARE(find(w, "setupUser")->property("value").toString(), QString("bob"));
    // Nothing listens on port 9: the load ends with its error, and the setup screen stays.
    QTRY_VERIFY_WITH_TIMEOUT(!run.startup->app()->loading() && !run.startup->app()->errorText().isEmpty(), 30000);
    QCOMPARE(run.startup->root()->screenName(), QString("setup"));
    shot(w, mode + "-setup-connect-failed");

    // The source is saved under the preset name, its password in the secret store.
    const QList<Source>& saved = run.startup->app()->sources();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved[0].name, QString("My Provider"));
    QCOMPARE(saved[0].type, SourceType::xtream);
    QCOMPARE(saved[0].url, QString("http://127.0.0.1:9"));
    QCOMPARE(saved[0].user, QString("bob"));
    QCOMPARE(storedPassword(run.stores.secrets, "My Provider"), QString("s3cret"));
    // The saved entries are joined into one text, so the password is noticed wherever it might
    // stand in them.
    QVERIFY(!run.stores.prefs.getStringList("sources").value_or(QStringList()).join(' ').contains("s3cret"));
}

void TestSetupScreens::failedLoadShowsItsError()
{
    test::LoopbackServer server;
    // The server answers, but with status 404, which exercises a refused request where the test
    // before had no connection at all.
    server.serve("/list.m3u", test::LoopbackResponse::text("gone", 404));
    SetupRun run;
    run.start(false);
    QQuickWindow* w = run.window;
    QTRY_VERIFY(focusIn(w, "setupAddress"));
    // M3U by keyboard: the user name and password fields go away.
    QVERIFY(tabToName(w, "setupType-m3u"));
    press(w, Qt::Key_Return);
    QCOMPARE(run.controller->sourceType(), SourceType::m3u);
    // Hidden and not created count alike here; what matters is that a playlist source offers no
    // login fields.
    QVERIFY(!visibleItem(w, "setupUser"));
    QVERIFY(!visibleItem(w, "setupPassword"));
    QCOMPARE(find(w, "setupAddress")->property("label").toString(), QString("Playlist URL (.m3u)"));
    QVERIFY(tabToName(w, "setupAddress"));
    typeText(w, server.base() + "/list.m3u");
    QVERIFY(tabToName(w, "setupConnect"));
    press(w, Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(!run.startup->app()->loading() && !run.startup->app()->errorText().isEmpty(), 30000);
    QCOMPARE(run.startup->root()->screenName(), QString("setup"));
    QQuickItem* error = find(w, "setupError");
    QVERIFY(error->isVisible());
    QCOMPARE(error->property("text").toString(), run.startup->app()->errorText());
    // As plain text, markup inside an error message is shown as characters and not interpreted.
    QCOMPARE(error->property("textFormat").toInt(), int(Qt::PlainText));
    // The address keeps the link whole for M3U, and the form stays usable.
    QCOMPARE(run.controller->address(), server.base() + "/list.m3u");
    QVERIFY(find(w, "setupForm")->isVisible());
    QTRY_VERIFY(w->activeFocusItem());
    shot(w, "desktop-setup-error");
}

void TestSetupScreens::testConnectionReportHasNoLogin()
{
    test::LoopbackServer server;
    server.serve("/", test::LoopbackResponse::text("hello"));
    SetupRun run;
    run.start(false);
    QQuickWindow* w = run.window;
    QTRY_VERIFY(focusIn(w, "setupAddress"));
    // The link carries one login and the fields below get a different one, so that the report can
    // be searched for both: alice and s3cret come from the link, carol and hunter2 from the form.
    typeText(w, server.base() + "/get.php?username=alice&password=s3cret&type=m3u");
    press(w, Qt::Key_Down);
    typeText(w, "carol");
    press(w, Qt::Key_Down);
    typeText(w, "hunter2");
    QVERIFY(tabToName(w, "setupTest"));
    press(w, Qt::Key_Return);

    // The dialog is already part of the scene while closed, so it can be found now and its
    // visibility waited for.
    QQuickItem* dialog = find(w, "testDialog");
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QString("Connection to 127.0.0.1"));
    QVERIFY(focusIn(w, "testClose"));
    // The dialog opens before the test has finished; the report is read only when the run is over.
    QTRY_VERIFY_WITH_TIMEOUT(!run.controller->testRunning(), 30000);
    const QString report = find(w, "testReport")->property("text").toString();
    QCOMPARE(report, run.controller->testReport());
    // The port is chosen by the loopback server at run time, so the expected line is put together
    // from it.
    QVERIFY2(report.contains("Host: 127.0.0.1:" + QString::number(server.port())), qPrintable(report));
    QVERIFY2(report.contains("Connect 127.0.0.1: ok"), qPrintable(report));
    QVERIFY2(report.contains("HTTP GET /: 200"), qPrintable(report));
    // The last two entries are not secrets themselves but parts of the link; finding one would
    // mean that the address had been copied into the report as typed.
    for (const char* secret : {"alice", "s3cret", "carol", "hunter2", "get.php", "password"})
        QVERIFY2(!report.contains(secret), secret);
    // Only the root of the server was asked for: no path or query of the link left the device.
    QVERIFY(!server.requests().isEmpty());
    for (const auto& r : server.requests())
        QCOMPARE(r.target, QByteArray("/"));
    // The test changed nothing in the form and added nothing.
    QCOMPARE(run.controller->user(), QString("carol"));
    QVERIFY(run.startup->app()->sources().isEmpty());
    QVERIFY(!run.startup->app()->hasCurrent());
    shot(w, "desktop-setup-test-connection");

    press(w, Qt::Key_Return);  // "Close"
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(focusIn(w, "setupTest"));
}

void TestSetupScreens::unusableAddressIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");

    const QString blank = QStringLiteral("Enter a server address first.");
    const QString unusable = QStringLiteral("That address does not look right. Start with http:// or https://");
    QTest::newRow("test without address") << "setupTest" << "xtream" << "" << blank;
    QTest::newRow("connect xtream with empty fields") << "setupConnect" << "xtream" << "" << blank;
    // Two blanks count as no address, which gives the message for a missing address and not the
    // one for a malformed one.
    QTest::newRow("connect m3u without address") << "setupConnect" << "m3u" << "  " << blank;
    QTest::newRow("connect xtream without a scheme") << "setupConnect" << "xtream" << "127.0.0.1:9" << unusable;
    QTest::newRow("connect m3u with another scheme") << "setupConnect" << "m3u" << "ftp://127.0.0.1/a.m3u" << unusable;
}

// A test or a connection without an address that can load only says why: the form keeps the focus, and
// nothing is saved, stored or activated.
void TestSetupScreens::unusableAddressIsRefused()
{
    QFETCH(QString, button);
    QFETCH(QString, type);
    QFETCH(QString, address);
    QFETCH(QString, message);
    SetupRun run;
    run.start(true);
    QQuickWindow* w = run.window;
    QTRY_VERIFY(focusIn(w, "setupPhone"));
    // Set through the controller because only the button's answer is tested here; typing on a TV
    // would first need the field to be opened.
    run.controller->setSourceTypeName(type);
    run.controller->setAddress(address);
    QVERIFY(pressUntil(w, Qt::Key_Down, [&] { return focusIn(w, button); }, 14));
    press(w, Qt::Key_Return);
    QQuickItem* toast = find(w, "toast");
    // The toast item exists all the time, so its "shown" property is the sign of a message and not
    // its presence.
    QTRY_VERIFY(toast->property("shown").toBool());
    QCOMPARE(toast->property("text").toString(), message);
    QVERIFY(!find(w, "testDialog")->isVisible());
    QVERIFY(focusIn(w, button));
    AppState& app = *run.startup->app();
    QVERIFY(app.sources().isEmpty());
    QVERIFY(!app.hasCurrent() && !app.loading() && app.errorText().isEmpty());
    // No value at all is expected, which is stricter than an empty list: the refused attempt must
    // not even have written the key.
    QVERIFY(!run.stores.prefs.getStringList("sources"));
    QVERIFY(run.stores.secrets.values.isEmpty());
    QCOMPARE(run.startup->root()->screenName(), QString("setup"));
    // The field keeps exactly what was entered, the two blanks of one row included, so the user
    // can correct it.
    QCOMPARE(run.controller->address(), address);
    // The picture's name does not contain the row, so a single row takes it; otherwise the rows
    // would overwrite one another.
    if (QTest::currentDataTag() == QByteArray("test without address"))
        shot(w, "tv-setup-no-address");
}

void TestSetupScreens::demoFromAFreshStart_data()
{
    QTest::addColumn<bool>("tv");
    QTest::newRow("desktop") << false;
    QTest::newRow("tv") << true;
}

void TestSetupScreens::demoFromAFreshStart()
{
    QFETCH(bool, tv);
    const QString mode = tv ? QStringLiteral("tv") : QStringLiteral("desktop");
    StartupStores stores;
    if (tv)
        stores.prefs.setString("tvMode", "on");
    Startup s(stores.options());
    test::await(s.start());
    QQuickWindow* w = windowOf(s);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(s.root()->screenName(), QString("onboarding"));
    // Through the five steps with Next and the last step's "Connect my provider".
    for (int step = 0; step < 5; ++step) {
        QTRY_VERIFY(focusIn(w, "onboardingNext"));
        press(w, Qt::Key_Return);
    }
    QTRY_COMPARE(s.root()->screenName(), QString("setup"));
    if (tv) {
        QTRY_VERIFY(focusIn(w, "setupPhone"));
        QVERIFY2(pressUntil(w, Qt::Key_Down, [&] { return focusIn(w, "setupDemo"); }, 15), qPrintable(describeFocus(w)));
    } else {
        QTRY_VERIFY(focusIn(w, "setupAddress"));
        QVERIFY(tabToName(w, "setupDemo"));
    }
    shot(w, mode + "-setup-demo-focused");
    press(w, Qt::Key_Return);
    QTRY_COMPARE(s.root()->screenName(), QString("shell"));
    QCOMPARE(s.app()->currentName(), QString("Demo"));
    // The catalog is filled by the time the shell is the current screen, so it can be read without
    // another wait.
    QCOMPARE(s.app()->catalog()->live.size(), 3);
    // Opened, never saved.
    QVERIFY(s.app()->sources().isEmpty());
    QVERIFY(!stores.prefs.contains("sources"));
    shot(w, mode + "-shell-demo");
}

void TestSetupScreens::syncAccountOnlyWhileSignedOut()
{
    {
        // The inner block ends the first program before the second one starts, so two windows
        // never compete for the focus. This run has a server and a token in its stores and counts
        // as signed in.
        SetupRun run;
        run.stores.prefs.setString("syncServer", "http://127.0.0.1:9");
        run.stores.secrets.values.insert("sync:token", "token");
        run.start(false);
        QVERIFY(!visibleItem(run.window, "setupSync"));
        QVERIFY(visibleItem(run.window, "setupDemo"));
    }
    SetupRun run;
    // A server address without a token is the signed-out state: the account entry is offered and
    // the known address is reused in its dialog.
    run.stores.prefs.setString("syncServer", "https://sync.example");
    run.start(false);
    QQuickWindow* w = run.window;
    QVERIFY(visibleItem(w, "setupSync"));
    QTRY_VERIFY(w->activeFocusItem());
    QVERIFY(tabToName(w, "setupSync"));
    press(w, Qt::Key_Return);
    QQuickItem* dialog = find(w, "syncAccountDialog");
    QTRY_VERIFY(dialog->isVisible());
    // The server is prefilled without its "https://".
    QCOMPARE(w->activeFocusItem()->property("text").toString(), QString("sync.example"));
    shot(w, "desktop-setup-sync-account");
    press(w, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    // Closing the dialog gives the focus back to the button that opened it, so a remote user does
    // not lose the place.
    QVERIFY(focusIn(w, "setupSync"));
}

namespace velmora {

// Puts the application state into the states the setup screen shows, for views whose sources cannot load yet.
class AppStateTestAccess {
public:
    // Writes the members directly, without a load. Both are set before changed() is emitted,
    // because views read them again on that signal: a signal in between would show a form with the
    // old error. Leaving the error out clears an earlier one.
    static void setLoading(AppState& app, bool loading, std::optional<QString> error = std::nullopt)
    {
        app.m_loading = loading;
        app.m_error = std::move(error);
        Q_EMIT app.changed();
    }
};

}  // namespace velmora

namespace {

// Seeds saved sources as the application state stores them (passwords in the secret store) before start-up;
// true when start-up read them back.
bool seedSources(SetupRun& run, bool tv, const QList<Source>& sources)
{
    QStringList texts;
    // A copy is taken on purpose, as the password is cleared below and the caller's list must stay
    // as it is.
    for (Source s : sources) {
        if (!s.pass.isEmpty())
            run.stores.secrets.values.insert("pass:" + s.name, s.pass);
        // Cleared before the record is written, so that the preferences hold no password. A source
        // without one gets no entry in the secret store, which is the state
        // savedSourceWithoutPasswordAsksForIt() needs.
        s.pass.clear();
        texts << toJsonText(s.toJson());
    }
    run.stores.prefs.setStringList("sources", texts);
    run.start(tv);
    // start() may have ended early on a failed check, so the pointers are tested before the number
    // of sources is compared.
    return run.startup && run.startup->app() && run.startup->app()->sources().size() == sources.size();
}

}  // namespace

void TestSetupScreens::removingASavedSourceAsksFirst()
{
    SetupRun run;
    // The values of a source are its name, type, address, user and password, in this order.
    QVERIFY(seedSources(run, false, {Source{"Home", SourceType::m3u, "http://127.0.0.1:9/home.m3u", "", ""},
                                     Source{"Cabin", SourceType::xtream, "http://127.0.0.1:9", "al", "pw"}}));
    QQuickWindow* w = run.window;
    QTRY_VERIFY(visibleItem(w, "setupSaved"));
    QVERIFY(visibleTexts(w).contains("Cabin"));
    // The row also shows the type of its source; Home is the playlist one.
    QVERIFY(visibleTexts(w).contains("m3u"));
    QVERIFY(tabToName(w, "remove-Home"));
    press(w, Qt::Key_Return);
    QQuickItem* dialog = find(w, "confirmDialog");
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QString("Remove \"Home\"?"));
    QCOMPARE(dialog->property("message").toString(), QString("The saved login is deleted from this device."));
    QCOMPARE(dialog->property("confirmLabel").toString(), QString("Remove"));
    // The harmless answer has the focus, so pressing select twice in a row does not delete
    // anything.
    QVERIFY(focusIn(w, "confirmCancel"));
    shot(w, "desktop-setup-remove-confirm");
    press(w, Qt::Key_Return);  // "Cancel" has the focus
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(run.startup->app()->sources().size(), 2);
    QVERIFY(focusIn(w, "remove-Home"));

    press(w, Qt::Key_Return);
    QTRY_VERIFY(dialog->isVisible());
    press(w, Qt::Key_Right);
    QVERIFY(focusIn(w, "confirmAccept"));
    press(w, Qt::Key_Return);
    // The dialog closes first and the source is removed afterwards, so the number of sources is
    // waited for while the focus is compared at once.
    QTRY_VERIFY(!dialog->isVisible());
    // The focus moved off the row that goes away.
    QVERIFY(focusIn(w, "setupAddress"));
    QTRY_COMPARE(run.startup->app()->sources().size(), 1);
    QCOMPARE(run.startup->app()->sources().first().name, QString("Cabin"));
    QTRY_VERIFY(!visibleTexts(w).contains("Home"));
}

void TestSetupScreens::savedSourceWithoutPasswordAsksForIt()
{
    SetupRun run;
    // The empty password leaves the secret store without an entry for Away, and an xtream source
    // cannot log in without one.
    QVERIFY(seedSources(run, true, {Source{"Away", SourceType::xtream, "http://127.0.0.1:9", "al", ""}}));
    QQuickWindow* w = run.window;
    QTRY_VERIFY(visibleItem(w, "setupSaved"));
    QVERIFY(visibleTexts(w).contains("password needed on this device, tap to enter it"));
    QVERIFY2(pressUntil(w, Qt::Key_Down, [&] { return focusIn(w, "saved-Away"); }, 6), qPrintable(describeFocus(w)));
    shot(w, "tv-setup-saved-sources");
    press(w, Qt::Key_Return);
    QQuickItem* dialog = find(w, "sourcePasswordDialog");
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QString("Password for \"Away\""));
    QVERIFY(focusIn(w, "sourcePassword"));
    // Nothing was activated: the password comes first.
    QVERIFY(!run.startup->app()->hasCurrent());
    // Saving an empty field changes nothing.
    QVERIFY(tabToName(w, "sourcePasswordSave"));
    press(w, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(focusIn(w, "saved-Away"));
    // No entry may be left behind, not even one with an empty password: it would make the source
    // look complete and end the question for it.
    QVERIFY(!run.stores.secrets.values.contains("pass:Away"));

    press(w, Qt::Key_Return);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(focusIn(w, "sourcePassword"));
    press(w, Qt::Key_Return);  // a TV: select opens the field
    typeText(w, " pw 1");
    shot(w, "tv-setup-source-password");
    QVERIFY(tabToName(w, "sourcePasswordSave"));
    press(w, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    // The blank in front and the one inside are kept, as in the connect form. The value is read
    // from the record the program wrote and waited for, since saving may end after the dialog has
    // closed.
    QTRY_COMPARE(storedPassword(run.stores.secrets, "Away"), QString(" pw 1"));
}

void TestSetupScreens::loadingShowsOnlyTheSpinner()
{
    SetupRun run;
    run.start(false);
    QQuickWindow* w = run.window;
    QTRY_VERIFY(focusIn(w, "setupAddress"));
    AppStateTestAccess::setLoading(*run.startup->app(), true);
    QCOMPARE(run.startup->root()->screenName(), QString("setup"));
    QVERIFY(find(w, "setupLoading")->isVisible());
    QVERIFY(!find(w, "setupForm")->isVisible());
    // The comparison is with the entire list, so any other text still visible, for instance from
    // the hidden form, fails it.
    QCOMPARE(visibleTexts(w), QStringList{QString::fromUtf8("Loading your library…")});
    // No action while loading.
    press(w, Qt::Key_Tab);
    press(w, Qt::Key_Return);
    QVERIFY(run.startup->app()->loading());
    QVERIFY(!run.startup->app()->hasCurrent());
    shot(w, "desktop-setup-loading");

    // A failed load brings the form back with its error, and the focus where the screen starts.
    AppStateTestAccess::setLoading(*run.startup->app(), false, QStringLiteral("The server did not answer."));
    QTRY_VERIFY(find(w, "setupForm")->isVisible());
    QVERIFY(!find(w, "setupLoading")->isVisible());
    QCOMPARE(find(w, "setupError")->property("text").toString(), QString("The server did not answer."));
    // The focused field was hidden during the load, so the focus has to be set again when the form
    // returns; without that a remote or keyboard would have nowhere to start.
    QTRY_VERIFY(focusIn(w, "setupAddress"));
}

void TestSetupScreens::startLoadsWithoutTheForm()
{
    // The start's own source loads behind a screen with nothing but the loading line: no form is built for
    // it. A load that fails brings the setup screen with its error.
    test::LoopbackServer server;
    // The server holds its answer back until sendNext() is called, which keeps the program in the
    // loading state for as long as the checks need, without relying on timing.
    test::LoopbackResponse held = test::LoopbackResponse::stepped("Server error");
    held.status = 500;
    server.serve("/list.m3u", held);
    StartupStores stores;
    stores.prefs.setBool("onboarded", true);
    stores.prefs.setStringList("sources", {toJsonText(Source{.name = "Home", .type = SourceType::m3u,
                                                             .url = server.base() + "/list.m3u"}
                                                          .toJson())});
    // Naming an active source makes the program load it at its start; with the saved list alone it
    // opens the setup screen, as the seeded tests show.
    stores.prefs.setString("active", "Home");
    Startup startup(stores.options());
    test::await(startup.start());
    QQuickWindow* w = windowOf(startup);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Once the server has a held answer, the request has certainly arrived and the load is under
    // way; an earlier look might catch the program before it began.
    QTRY_COMPARE(server.steppedAnswers(), 1);
    QCOMPARE(startup.root()->screenName(), QString("loading"));
    QCOMPARE(visibleTexts(w), QStringList{QString::fromUtf8("Loading your library…")});
    // Stricter than a check for visibility: the item must not exist at all, whereas the load in
    // loadingShowsOnlyTheSpinner() merely hides it.
    QVERIFY(!find(w, "setupForm"));
    QVERIFY(w->activeFocusItem());
    shot(w, "desktop-start-loading");

    // "Server error" has 12 characters, so this releases the complete body and the load can end
    // with status 500.
    server.sendNext(12);
    QTRY_COMPARE(startup.root()->screenName(), QString("setup"));
    QTRY_VERIFY(visibleItem(w, "setupForm"));
    QVERIFY(find(w, "setupError")->property("text").toString().contains("500"));
    QTRY_VERIFY(focusIn(w, "setupAddress"));
}

void TestSetupScreens::confirmDialogAnswers()
{
    SetupRun run;
    run.start(false);
    QQuickWindow* w = run.window;
    QQmlComponent component(run.startup->engine());
    // A host with its own dialog records each answer in a list. The list is replaced by a longer
    // one and not extended in place, because QML notices only the assignment. The dialog's name
    // differs from the one the setup screen uses, so the search finds this one.
    component.setData("import QtQuick\nimport Velmora\nItem {\n    property var answers: []\n"
                      "    function ask() { dialog.ask('Title', 'Message', 'Go', (ok) => answers = answers.concat([ok])) }\n"
                      "    ConfirmDialog { id: dialog; objectName: 'probe' }\n}\n",
                      QUrl(QStringLiteral("qrc:/tst_setup_screens/Confirm.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* host = qobject_cast<QQuickItem*>(object.release());
    host->setParent(w);
    host->setParentItem(w->contentItem());
    host->setSize(QSizeF(w->width(), w->height()));
    host->setZ(100);
    QTRY_VERIFY(w->activeFocusItem());
    // Remembered to check that the dialog returns the focus to the item that had it before.
    QQuickItem* before = w->activeFocusItem();
    auto answers = [&] { return host->property("answers").toList(); };

    // Select right away: "Cancel" has the focus.
    QMetaObject::invokeMethod(host, "ask");
    QTRY_VERIFY(find(w, "probe")->isVisible());
    press(w, Qt::Key_Return);
    QCOMPARE(answers(), QVariantList{false});
    QCOMPARE(w->activeFocusItem(), before);
    // Escape and the remote's Back answer no; arrows stay inside the dialog.
    QMetaObject::invokeMethod(host, "ask");
    // Opening it again starts on Cancel once more; the button used last time is not remembered.
    QVERIFY2(focusIn(w, "confirmCancel"), qPrintable(describeFocus(w)));
    press(w, Qt::Key_Up);
    QVERIFY2(focusIn(w, "confirmCancel"), qPrintable(describeFocus(w)));
    press(w, Qt::Key_Left);
    QVERIFY2(focusIn(w, "confirmCancel"), qPrintable(describeFocus(w)));
    press(w, Qt::Key_Escape);
    QMetaObject::invokeMethod(host, "ask");
    press(w, Qt::Key_Back);
    // Three questions have been asked and each has exactly one answer, so closing by key neither
    // loses an answer nor gives it twice.
    QCOMPARE(answers(), (QVariantList{false, false, false}));
    // The filled button answers yes.
    QMetaObject::invokeMethod(host, "ask");
    press(w, Qt::Key_Right);
    QVERIFY(focusIn(w, "confirmAccept"));
    // With two buttons Tab goes round: from the accepting button to Cancel and back again. It must
    // not reach the screen behind the dialog.
    press(w, Qt::Key_Tab);
    QVERIFY2(focusIn(w, "confirmCancel"), qPrintable(describeFocus(w)));
    press(w, Qt::Key_Tab);
    QVERIFY2(focusIn(w, "confirmAccept"), qPrintable(describeFocus(w)));
    press(w, Qt::Key_Return);
    QCOMPARE(answers(), (QVariantList{false, false, false, true}));
    QVERIFY(!find(w, "probe")->isVisible());
}

void TestSetupScreens::toastShowsOnlyTheLatest()
{
    SetupRun run;
    run.start(false);
    QQuickItem* toast = find(run.window, "toast");
    // A QML function without declared types takes its arguments as QVariant, so the text has to be
    // wrapped in one for the call to be found. Both calls come without a pass of the event loop in
    // between, as when two messages meet.
    QMetaObject::invokeMethod(toast, "show", Q_ARG(QVariant, QVariant(QStringLiteral("first"))));
    QMetaObject::invokeMethod(toast, "show", Q_ARG(QVariant, QVariant(QStringLiteral("second"))));
    QTRY_VERIFY(toast->property("shown").toBool());
    QCOMPARE(toast->property("text").toString(), QString("second"));
    QVERIFY(!visibleTexts(run.window).contains("first"));
    // It goes away by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!toast->property("shown").toBool(), 10000);
}

// Every text a screen shows under Spanish that is a key of the translation table must show its Spanish form:
// an English key on screen is a text that skipped the table.
void TestSetupScreens::spanishScreensShowNoEnglishKeys()
{
    // Findings are collected with the place they were seen and reported together at the end, so
    // one run names all of them and does not stop at the first.
    QStringList english;
    // The texts drawn (a label component may hold its key and draw the translation).
    const auto check = [&](QQuickWindow* w, const QString& where) {
        for (QQuickItem* i : allItems(w)) {
            // Looks only at the items that draw text. They are matched by class name, and
            // everything else with a "text" property is passed over.
            if (!i->inherits("QQuickText") && !i->inherits("QQuickIconLabel"))
                continue;
            bool shown = true;
            for (QQuickItem* p = i; p; p = p->parentItem())
                shown = shown && p->isVisible() && p->opacity() > 0;
            const QString text = i->property("text").toString();
            // A text is suspicious when the table turns it into something else, for then it is a
            // key that was shown untranslated. Words that are the same in both languages pass, and
            // so does text that is not in the table at all, such as a source's name.
            if (shown && !text.isEmpty() && QCoreApplication::translate("Velmora", text.toUtf8().constData()) != text)
                english << where + ": " + text;
        }
    };
    {
        // A first run: the guide step by step, then the setup screen and its message for a missing address.
        StartupStores stores;
        // The language is stored before the start, so the very first screen already comes up in
        // Spanish.
        stores.prefs.setString("language", "es");
        Startup s(stores.options());
        test::await(s.start());
        QQuickWindow* w = windowOf(s);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int step = 0; step < 5; ++step) {
            QTRY_VERIFY(focusIn(w, "onboardingNext"));
            check(w, QString("onboarding step %1").arg(step));
            press(w, Qt::Key_Return);
        }
        QTRY_COMPARE(s.root()->screenName(), QString("setup"));
        QTRY_VERIFY(focusIn(w, "setupAddress"));
        check(w, "setup");
        QVERIFY(tabToName(w, "setupTest"));
        press(w, Qt::Key_Return);
        // The message is checked while it is shown; it goes away by itself, and hidden text is
        // skipped.
        QTRY_VERIFY(find(w, "toast")->property("shown").toBool());
        check(w, "setup message");
    }
    {
        // A saved source: its row and the question before removing it.
        StartupStores stores;
        stores.prefs.setString("language", "es");
        stores.prefs.setBool("onboarded", true);
        stores.prefs.setStringList("sources",
                                   {toJsonText(Source{"Casa", SourceType::m3u, "http://127.0.0.1:9/a.m3u", "", ""}.toJson())});
        Startup s(stores.options());
        test::await(s.start());
        QQuickWindow* w = windowOf(s);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(focusIn(w, "setupAddress"));
        QVERIFY(tabToName(w, "remove-Casa"));
        press(w, Qt::Key_Return);
        QTRY_VERIFY(find(w, "confirmDialog")->isVisible());
        check(w, "remove question");
        // The button's own property is read too, because the label is handed to the dialog by
        // whoever asks the question and check() only looks at the items that draw it.
        const QString label = find(w, "confirmAccept")->property("text").toString();
        if (label == "Remove")
            english << "remove question: the confirm label Remove";
    }
    QVERIFY2(english.isEmpty(), qPrintable(english.join("\n")));
}

// Escape is the keyboard's Back: on every step after the first it goes one step back, as the on-screen Back
// does, and the focus lands on that step's Next.
void TestSetupScreens::onboardingEscapeGoesBack()
{
    StartupStores stores;
    Startup s(stores.options());
    test::await(s.start());
    QCOMPARE(s.root()->screenName(), QString("onboarding"));
    QQuickWindow* w = windowOf(s);
    QVERIFY(w);
    QVERIFY(test::waitForFirstFocus(w));
    QTRY_VERIFY(focusIn(w, "onboardingNext"));
    // Moves forward through the counter: n = 1 reaches "Step 2 of 5" and n = 4 reaches "Step 5 of
    // 5".
    for (int n = 1; n <= 4; ++n) {
        press(w, Qt::Key_Return);
        QTRY_COMPARE(find(w, "onboardingCounter")->property("text").toString(), QString("Step %1 of 5").arg(n + 1));
    }
    // The way back starts on the fifth step, so with n = 4 the first Escape has to give "Step 4 of
    // 5" and the last one "Step 1 of 5".
    for (int n = 4; n >= 1; --n) {
        press(w, Qt::Key_Escape);
        QTRY_COMPARE(find(w, "onboardingCounter")->property("text").toString(), QString("Step %1 of 5").arg(n));
        QTRY_VERIFY2(focusIn(w, "onboardingNext"), qPrintable(describeFocus(w)));
    }
    // The first step has nowhere to go back to; the guide stays.
    press(w, Qt::Key_Escape);
    QCOMPARE(find(w, "onboardingCounter")->property("text").toString(), QString("Step 1 of 5"));
    QCOMPARE(s.root()->screenName(), QString("onboarding"));
}

void TestSetupScreens::returnInThePlaylistAddressConnects_data()
{
    // The same key in the same field has two meanings, depending on whether the address is all the
    // source needs.
    QTest::addColumn<bool>("m3u");
    QTest::newRow("playlist address: connects") << true;
    QTest::newRow("xtream server address: user name and password still to come") << false;
}

void TestSetupScreens::returnInThePlaylistAddressConnects()
{
    QFETCH(bool, m3u);
    SetupRun run;
    run.start(false);
    QQuickWindow* w = run.window;
    QVERIFY(test::waitForFirstFocus(w));
    if (m3u) {
        QQuickItem* type = find(w, "setupType-m3u");
        QVERIFY(type);
        // The click is aimed at the middle of the chip in scene coordinates, since the mouse event
        // goes to the window and not to the item.
        const QPointF centre = type->mapToScene(QPointF(type->width() / 2, type->height() / 2));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_VERIFY(!run.controller->xtream());
        // The click went to the type chip, so the focus is put on the address again; both rows
        // then go on from the same state.
        find(w, "setupAddress")->forceActiveFocus();
    }
    QTRY_VERIFY2(focusIn(w, "setupAddress"), qPrintable(describeFocus(w)));
    typeText(w, "http://127.0.0.1:9/list.m3u");
    press(w, Qt::Key_Return);
    if (m3u) {
        // Nothing listens on port 9: the source is saved and its load fails.
        QTRY_COMPARE(run.startup->app()->sources().size(), 1);
        QCOMPARE(run.startup->app()->sources()[0].url, QString("http://127.0.0.1:9/list.m3u"));
    } else {
        // There is no event to wait for when nothing should happen. One more frame gives a
        // connection started by mistake the time to show in the list before it is checked to be
        // empty.
        QVERIFY(test::waitForFrame(w));
        QVERIFY(run.startup->app()->sources().isEmpty());
    }
}

int main(int argc, char** argv)
{
    // Created before the test object, whose members are built with it, and before any window or
    // path lookup that needs an application.
    QGuiApplication app(argc, argv);
    velmora::test::Guarded<TestSetupScreens> t;  // a throwing test function fails alone
    return QTest::qExec(&t, argc, argv);
}

#include "tst_setup_screens.moc"
