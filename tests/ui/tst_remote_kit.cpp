#include "platform/clock.h"
#include "support/fake_clock.h"
#include "platform/prefs.h"
#include "support/memory_prefs.h"
#include "platform/secret_store.h"
#include "support/memory_secret_store.h"
#include "services/guide/time_format.h"
#include "state/app_state.h"
#include "state/profiles_state.h"
#include "state/settings_state.h"
#include "support/loopback_server.h"
#include "support/message_capture.h"
#include "support/qml_view.h"
#include "support/test_support.h"
#include "support/view_waits.h"
#include "ui/frame/qml_module.h"
#include "ui/frame/root_controller.h"
#include "ui/frame/startup.h"
#include "ui/frame/theme.h"
#include "ui/frame/tv_scope.h"
#include "ui/frame/views.h"
#include "ui/kit/pin_dialog.h"
#include "ui/kit/screensaver.h"
#include "ui/kit/tv_text_field.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace velmora;

namespace {

// Two surfaces around two TV text fields and a slider, in a column the arrow keys walk down.
const char* const kFieldsQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 640
    height: 420
    color: Theme.palette.bg
    property int submits: 0
    property string lastSubmitted
    property int edits: 0
    property real level: 40

    TvCanvas {
        anchors.fill: parent
        tv: TvScope.tv
        logicalWidth: 640

        Column {
            x: 40; y: 20
            width: 560
            spacing: 14

            FocusSurface {
                objectName: "above"
                width: 560; height: 44
                autofocus: true
                Rectangle { anchors.fill: parent; color: Theme.palette.surface }
            }
            TvTextField {
                objectName: "server"
                width: 560
                label: "Server address"
                hint: "provider.example:8080"
                onChanged: edits++
                onSubmitted: (value) => { submits++; lastSubmitted = value }
            }
            TvTextField {
                objectName: "secret"
                width: 560
                label: "Password"
                text: "abc"
                obscure: true
            }
            TvSlider {
                objectName: "slider"
                width: 560
                min: 0; max: 100; divisions: 20
                value: level
                label: "Level"
                onChanged: (value) => level = value
            }
            FocusSurface {
                objectName: "below"
                width: 560; height: 44
                Rectangle { anchors.fill: parent; color: Theme.palette.surface }
            }
        }
    }
}
)QML";

const char* const kHostQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    id: host
    width: 800
    height: 640
    color: Theme.palette.bg
    property int answered: -1
    function ask(profiles) {
        PinDialogs.askPin(host, profiles, "", "", function(ok) { answered = ok ? 1 : 0 })
    }
    Column {
        anchors.centerIn: parent
        spacing: 12
        Text { text: "Profiles"; color: Theme.palette.text; font.pixelSize: 28 }
        ActionButton { text: "Kids"; autofocus: true }
    }
}
)QML";

// The screens under the screensaver: one button that counts its activations.
const char* const kIdleQml = R"QML(
import QtQuick
import Velmora

Rectangle {
    width: 960
    height: 540
    color: Theme.palette.bg
    property var wallImages: []

    IdleScreensaver {
        objectName: "saver"
        anchors.fill: parent
        idleTime: 120000
        step: 10000
        builder: Component {
            ScreensaverView {
                objectName: "wall"
                images: wallImages
                clock: function() { return "21:37" }
            }
        }

        FocusSurface {
            objectName: "button"
            property int taps: 0
            x: 380; y: 220; width: 200; height: 100
            autofocus: true
            onTapped: taps++
            Rectangle { anchors.fill: parent; color: Theme.palette.surfaceHi }
        }
    }
}
)QML";

using velmora::test::findItem;
using velmora::test::findItems;

// The entry of the PIN dialog an item belongs to.
PinEntry* entryOf(QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        for (QObject* o : {static_cast<QObject*>(item), item->parent()}) {
            const QVariant entry = o ? o->property("entry") : QVariant();
            if (entry.isValid())
                return entry.value<PinEntry*>();
        }
    }
    return nullptr;
}

// Sends one key event the way the system does, with its text and repeat flag; true when it was accepted.
bool sendKey(QWindow* window, QEvent::Type type, int key, bool repeat = false, const QString& text = {})
{
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    QGuiApplication::sendEvent(window, &event);
    return event.isAccepted();
}

// Types a text key by key, as a keyboard does.
void typeText(QWindow* window, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// A solid poster with its number, as PNG bytes.
QByteArray posterPng(int n)
{
    static const QRgb colours[] = {0xFFE4572E, 0xFF17BEBB, 0xFFFFC914, 0xFF2E282A, 0xFF76B041, 0xFF4C6EF5,
                                   0xFFD6336C, 0xFF845EF7, 0xFF20C997, 0xFFFD7E14, 0xFF868E96, 0xFF15AABF};
    QImage image(200, 300, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colours[n % std::size(colours)]));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font;
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n + 1));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class TestRemoteKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void textFieldInTvMode();
    void textFieldOutsideTvMode();
    void textFieldRules();
    void sliderKeys_data();
    void sliderKeys();
    void sliderInAView();

    void pinEntryChecks();
    void pinDialogTypingAndLockOut();
    void pinDialogCancelAndNoPin();
    void newPinAsksTwice();
    void viewsBuiltByName_data();
    void viewsBuiltByName();

    void wallGeometry_data();
    void wallGeometry();
    void idleRules();
    void screensaverSwallowsInput();
    void busyAndBackground();
    void previewAndIdleTimeOff();
    void posterWall();
    void rootFrameRunsTheScreensaver();

private:
    std::unique_ptr<QQuickView> show(const QByteArray& qml, const QString& name, QSize size = {});
    QString save(QQuickWindow* window, const QString& name);

    QTemporaryDir m_sources;
    QString m_shots;
};

void TestRemoteKit::initTestCase()
{
    ThemeController::instance()->setDuration(0);
    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/tst_remote_kit"));
    QVERIFY(QDir().mkpath(m_shots));
}

void TestRemoteKit::cleanup()
{
    TvScope::instance()->setTv(false);
    Screensaver::instance()->setBusy(0);
    Screensaver::instance()->setPreview(0);
}

std::unique_ptr<QQuickView> TestRemoteKit::show(const QByteArray& qml, const QString& name, QSize size)
{
    return test::showQmlSource(QDir(m_sources.path()), qml, name, size);
}

QString TestRemoteKit::save(QQuickWindow* window, const QString& name)
{
    (void)test::waitUntilStill(window);  // focus rings have faded in
    return test::saveScreenshot(m_shots, window->grabWindow(), name);
}

// ---------------------------------------------------------------- text field

void TestRemoteKit::textFieldInTvMode()
{
    TvScope::instance()->setTv(true);
    ThemeController::instance()->setInputs({.accent = std::nullopt, .background = QStringLiteral("layout"),
                                            .layout = UiLayout::marquee, .tv = true});
    auto view = show(kFieldsQml, QStringLiteral("fields"));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QQuickItem* above = findItem(root, "above");
    QQuickItem* server = findItem(root, "server");
    QQuickItem* secret = findItem(root, "secret");
    QVERIFY(above && server && secret);
    auto* serverDisplay = server->property("display").value<QQuickItem*>();
    auto* secretDisplay = secret->property("display").value<QQuickItem*>();
    QVERIFY(serverDisplay && secretDisplay);
    QTRY_VERIFY(above->hasActiveFocus());

    // The remote passes over the field: focus shows on the display, nothing is typed into it.
    QTest::keyClick(view.get(), Qt::Key_Down);
    QVERIFY(serverDisplay->hasActiveFocus());
    QVERIFY(server->property("displayed").toBool());
    QVERIFY(!server->property("editing").toBool());
    QVERIFY(server->property("focusedLook").toBool());
    typeText(view.get(), QStringLiteral("zz"));
    QCOMPARE(server->property("text").toString(), QString());
    save(view.get(), QStringLiteral("field-display-focused"));
    QTest::keyClick(view.get(), Qt::Key_Down);
    QVERIFY(secretDisplay->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Up);
    QVERIFY(serverDisplay->hasActiveFocus());

    // Select opens editing with the cursor in the field; typing then edits.
    QTest::keyClick(view.get(), Qt::Key_Select);
    QVERIFY(server->property("editing").toBool());
    auto* editor = server->property("editor").value<QQuickItem*>();
    QVERIFY(editor && editor->hasActiveFocus());
    typeText(view.get(), QStringLiteral("abc"));
    QCOMPARE(server->property("text").toString(), QStringLiteral("abc"));
    QCOMPARE(root->property("edits").toInt(), 3);
    save(view.get(), QStringLiteral("field-editing"));

    // Back (Escape on a keyboard) leaves editing and returns the focus to the display; the field keeps it.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QVERIFY(!server->property("editing").toBool());
    QVERIFY(serverDisplay->hasActiveFocus());
    QVERIFY(server->hasActiveFocus());
    QCOMPARE(server->property("text").toString(), QStringLiteral("abc"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QVERIFY(server->property("editing").toBool());
    QTest::keyClick(view.get(), Qt::Key_Back);
    QVERIFY(!server->property("editing").toBool());
    QVERIFY(serverDisplay->hasActiveFocus());

    // Numpad Enter opens it too; submitting reports the text once, ends editing and refocuses the display.
    QTest::keyClick(view.get(), Qt::Key_Enter);
    QVERIFY(server->property("editing").toBool());
    typeText(view.get(), QStringLiteral("d"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(root->property("submits").toInt(), 1);
    QCOMPARE(root->property("lastSubmitted").toString(), QStringLiteral("abcd"));
    QVERIFY(!server->property("editing").toBool());
    QVERIFY(serverDisplay->hasActiveFocus());

    // Focus moving out of the editing field ends editing without pulling the focus back.
    QTest::keyClick(view.get(), Qt::Key_Select);
    QVERIFY(server->property("editing").toBool());
    QTest::keyClick(view.get(), Qt::Key_Down);
    QVERIFY(!server->property("editing").toBool());
    QVERIFY(secretDisplay->hasActiveFocus());

    // A tap opens editing.
    const QPoint centre = server->mapToScene(QPointF(server->width() / 2, server->height() / 2)).toPoint();
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre);
    QVERIFY(server->property("editing").toBool());
    QVERIFY(server->property("editor").value<QQuickItem*>()->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Escape);

    // A caller gives the focus to the field itself: in TV mode it lands on the display, without editing.
    above->forceActiveFocus();
    server->forceActiveFocus();
    QVERIFY(serverDisplay->hasActiveFocus());
    QVERIFY(!server->property("editing").toBool());

    // An obscured text shows one dot per character; an empty one shows the hint.
    auto* shown = findItem(secret, "shownText");
    QVERIFY(shown);
    QCOMPARE(shown->property("text").toString(), QString::fromUtf8("\u2022\u2022\u2022"));
    server->setProperty("text", QString());
    const auto hints = findItems(server, [](QQuickItem* item) {
        return item->isVisible() && item->property("text").toString() == QStringLiteral("provider.example:8080");
    });
    QCOMPARE(hints.size(), 1);
    save(view.get(), QStringLiteral("field-empty-hint"));
}

void TestRemoteKit::textFieldOutsideTvMode()
{
    auto view = show(kFieldsQml, QStringLiteral("fields-desktop"));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QQuickItem* above = findItem(root, "above");
    QQuickItem* server = findItem(root, "server");
    QVERIFY(above && server);
    QTRY_VERIFY(above->hasActiveFocus());

    // An ordinary text field: it edits as soon as it has the focus.
    QTest::keyClick(view.get(), Qt::Key_Down);
    auto* editor = server->property("editor").value<QQuickItem*>();
    QVERIFY(editor);
    QVERIFY(editor->hasActiveFocus());
    QVERIFY(!server->property("displayed").toBool());
    typeText(view.get(), QStringLiteral("xy"));
    QCOMPARE(server->property("text").toString(), QStringLiteral("xy"));
    QTest::keyClick(view.get(), Qt::Key_Escape);  // nothing to leave
    QVERIFY(editor->hasActiveFocus());
    above->forceActiveFocus();
    server->forceActiveFocus();
    QVERIFY(editor->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(root->property("submits").toInt(), 1);
    QVERIFY(editor->hasActiveFocus());
    save(view.get(), QStringLiteral("field-desktop"));

    // A multi-line form field: six lines high at first, Return starts a new line, and in TV mode the
    // display shows the text on up to twelve lines.
    const QByteArray notes = R"QML(
import QtQuick
import Velmora
Rectangle {
    width: 480; height: 400
    color: Theme.palette.bg
    TvTextField { objectName: "notes"; x: 20; y: 20; width: 440; label: "Notes"; maxLines: 12; minLines: 6; autofocus: true }
}
)QML";
    auto form = show(notes, QStringLiteral("notes"));
    QVERIFY(form);
    QQuickItem* field = findItem(form->rootObject(), "notes");
    auto* area = field->property("editor").value<QQuickItem*>();
    QVERIFY(area && area->inherits("QQuickTextEdit"));
    QTRY_VERIFY(area->hasActiveFocus());
    // The label rises above the text as the field takes the focus; the box has its height once laid out,
    // which a threaded render loop does only with the next frame.
    QVERIFY(test::waitForFrame(form.get()));
    const qreal sixLines = field->height();
    typeText(form.get(), QStringLiteral("ab"));
    QTest::keyClick(form.get(), Qt::Key_Return);
    typeText(form.get(), QStringLiteral("c"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("ab\nc"));
    QCOMPARE(field->height(), sixLines);
    QVERIFY(sixLines > 6 * 16);
    TvScope::instance()->setTv(true);
    QVERIFY(field->property("displayed").toBool());
    QCOMPARE(findItem(field, "shownText")->property("maximumLineCount").toInt(), 12);
    QCOMPARE(findItem(field, "shownText")->property("lineCount").toInt(), 2);
}

void TestRemoteKit::textFieldRules()
{
    TvFieldState state;
    QVERIFY(!state.displayKey(Qt::Key_Return));  // outside TV mode there is no display
    state.start();
    QVERIFY(!state.editing());

    state.setTv(true);
    QVERIFY(state.displayed());
    QVERIFY(!state.displayKey(Qt::Key_Down));
    QVERIFY(!state.displayKey(Qt::Key_Space));
    QVERIFY(state.displayKey(Qt::Key_Select));
    QVERIFY(state.editing());
    QVERIFY(!state.editingKey(Qt::Key_A));

    int returns = 0;
    connect(&state, &TvFieldState::returnFocus, this, [&returns] { ++returns; });
    QVERIFY(state.editingKey(Qt::Key_Back));
    QVERIFY(!state.editing());
    QCOMPARE(returns, 1);
    state.stop();  // not editing: nothing, no focus pulled
    QCOMPARE(returns, 1);

    // Losing the focus ends editing quietly.
    state.start();
    state.fieldFocusChanged(true);
    QVERIFY(state.editing());
    state.fieldFocusChanged(false);
    QVERIFY(!state.editing());
    QCOMPARE(returns, 1);

    QCOMPARE(TvFieldState::displayText(QStringLiteral("abc"), true), QString::fromUtf8("\u2022\u2022\u2022"));
    QCOMPARE(TvFieldState::displayText(QString::fromUtf8("a\U0001F600"), true), QString::fromUtf8("\u2022\u2022"));
    QCOMPARE(TvFieldState::displayText(QStringLiteral("abc"), false), QStringLiteral("abc"));
}

// ---------------------------------------------------------------- slider

void TestRemoteKit::sliderKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("action");
    QTest::newRow("down") << int(Qt::Key_Down) << false << int(TvSliderKeys::MoveDown);
    QTest::newRow("up") << int(Qt::Key_Up) << false << int(TvSliderKeys::MoveUp);
    QTest::newRow("held down") << int(Qt::Key_Down) << true << int(TvSliderKeys::Swallow);
    QTest::newRow("held up") << int(Qt::Key_Up) << true << int(TvSliderKeys::Swallow);
    QTest::newRow("left") << int(Qt::Key_Left) << false << int(TvSliderKeys::Pass);
    QTest::newRow("held right") << int(Qt::Key_Right) << true << int(TvSliderKeys::Pass);
    QTest::newRow("select") << int(Qt::Key_Return) << false << int(TvSliderKeys::Pass);
}

void TestRemoteKit::sliderKeys()
{
    QFETCH(int, key);
    QFETCH(bool, repeat);
    QFETCH(int, action);
    QCOMPARE(int(TvSliderKeys::keyDown(key, repeat)), action);
}

void TestRemoteKit::sliderInAView()
{
    TvScope::instance()->setTv(true);
    auto view = show(kFieldsQml, QStringLiteral("slider"));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QQuickItem* slider = findItem(root, "slider");
    QQuickItem* below = findItem(root, "below");
    QQuickItem* secret = findItem(root, "secret");
    QVERIFY(slider && below && secret);
    slider->forceActiveFocus();
    QVERIFY(slider->hasActiveFocus());

    // Left and right reach the slider: one division (5) per press.
    QTest::keyClick(view.get(), Qt::Key_Right);
    QCOMPARE(root->property("level").toDouble(), 45.0);
    QTest::keyClick(view.get(), Qt::Key_Left);
    QTest::keyClick(view.get(), Qt::Key_Left);
    QCOMPARE(root->property("level").toDouble(), 35.0);
    save(view.get(), QStringLiteral("slider-focused"));

    // A held key: its repeats are swallowed and the focus stays.
    QVERIFY(sendKey(view.get(), QEvent::KeyPress, Qt::Key_Down, true));
    QVERIFY(sendKey(view.get(), QEvent::KeyPress, Qt::Key_Down, true));
    QVERIFY(slider->hasActiveFocus());
    // Down moves the focus to the control below and leaves the value alone.
    QTest::keyClick(view.get(), Qt::Key_Down);
    QVERIFY(below->hasActiveFocus());
    QCOMPARE(root->property("level").toDouble(), 35.0);
    slider->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Up);
    QVERIFY(secret->property("display").value<QQuickItem*>()->hasActiveFocus());
    QCOMPARE(root->property("level").toDouble(), 35.0);

    QCOMPARE(TvSliderKeys::snap(212.4, 0, 360, 72), 210.0);
    QCOMPARE(TvSliderKeys::snap(-3, 0, 360, 72), 0.0);
    QCOMPARE(TvSliderKeys::snap(0.37, 0, 1, 0), 0.37);
    QCOMPARE(TvSliderKeys::keyStep(0, 360, 72), 5.0);
    QCOMPARE(TvSliderKeys::keyStep(0, 1, 0), 0.05);
}

// ---------------------------------------------------------------- PIN dialog

void TestRemoteKit::pinEntryChecks()
{
    QStringList checked;
    PinEntry entry(QStringLiteral("Enter PIN"), std::nullopt, [&checked](const QString& digits) {
        checked.append(digits);
        return digits == QStringLiteral("1234") ? std::nullopt : std::optional<QString>(QStringLiteral("Wrong PIN"));
    });
    // Two digits, Delete, three more: the first digit and the last three are checked.
    entry.type(1);
    entry.type(9);
    entry.removeLast();
    entry.type(5);
    entry.type(5);
    entry.type(5);
    QCOMPARE(checked, QStringList{QStringLiteral("1555")});
    QCOMPARE(entry.count(), 0);
    QCOMPARE(entry.errorText(), QStringLiteral("Wrong PIN"));
    // Delete with nothing typed keeps the error line; the next digit clears it.
    entry.removeLast();
    QVERIFY(entry.hasError());
    entry.type(1);
    QVERIFY(!entry.hasError());
    QCOMPARE(entry.progressLabel(), QStringLiteral("1 of 4 digits entered"));

    // Keys for the dialog as a whole: digit characters and Backspace; no repeats, no letters.
    QVERIFY(!entry.handleKey(Qt::Key_2, QStringLiteral("2"), true));
    QVERIFY(!entry.handleKey(Qt::Key_A, QStringLiteral("a"), false));
    QVERIFY(!entry.handleKey(Qt::Key_Left, QString(), false));
    QCOMPARE(entry.count(), 1);
    QVERIFY(entry.handleKey(Qt::Key_2, QStringLiteral("2"), false));
    QVERIFY(entry.handleKey(Qt::Key_Backspace, QString(), false));
    QCOMPARE(entry.digits(), QStringLiteral("1"));
    entry.type(2);
    entry.type(3);
    entry.type(4);
    QVERIFY(entry.isFinished());
    QCOMPARE(entry.result(), std::optional<QString>(QStringLiteral("1234")));
    // Digits after the accepted entry change nothing.
    entry.type(7);
    QCOMPARE(entry.digits(), QStringLiteral("1234"));

    // The keypad: 1 2 3 / 4 5 6 / 7 8 9 / Cancel 0 Delete.
    QCOMPARE(PinEntry::neighbour(0, Qt::Key_Right), 1);
    QCOMPARE(PinEntry::neighbour(0, Qt::Key_Left), -1);
    QCOMPARE(PinEntry::neighbour(7, Qt::Key_Down), 10);
    QCOMPARE(PinEntry::neighbour(10, Qt::Key_Down), -1);
    QCOMPARE(PinEntry::neighbour(4, Qt::Key_Up), 1);
    QCOMPARE(PinEntry::neighbour(4, Qt::Key_Return), -1);
    const QVariantList keys = entry.keys();
    QCOMPARE(keys.size(), 12);
    QCOMPARE(keys[9].toMap().value("kind").toString(), QStringLiteral("cancel"));
    QCOMPARE(keys[10].toMap().value("label").toString(), QStringLiteral("Digit 0"));
    QCOMPARE(keys[11].toMap().value("label").toString(), QStringLiteral("Delete"));

    QCOMPARE(PinDialogs::checkLine(PinResult::ok, 0), std::nullopt);
    QCOMPARE(PinDialogs::checkLine(PinResult::wrong, 0), std::optional<QString>(QStringLiteral("Wrong PIN")));
    QCOMPARE(PinDialogs::checkLine(PinResult::lockedOut, 17),
             std::optional<QString>(QStringLiteral("Too many tries. Wait 17 seconds.")));
}

void TestRemoteKit::pinDialogTypingAndLockOut()
{
    FakeClockScope clock;
    MemoryPrefs prefs;
    ProfilesState profiles(prefs);
    test::await(profiles.init());
    profiles.setPin(QStringLiteral("1234"));

    auto view = show(kHostQml, QStringLiteral("pin-host"));
    QVERIFY(view);
    QList<bool> answers;
    PinDialogs::askPin(view->rootObject(), profiles, QStringLiteral("Enter PIN"),
                       QStringLiteral("Leaving a Kids profile needs the PIN."),
                       [&answers](bool ok) { answers.append(ok); });
    QQuickItem* content = view->contentItem();
    QQuickItem* key1 = nullptr;
    QTRY_VERIFY((key1 = findItem(content, "key-1")) != nullptr);
    PinEntry* entry = entryOf(key1);
    QVERIFY(entry);
    QTRY_VERIFY(key1->hasActiveFocus());
    QCOMPARE(findItem(content, "title")->property("text").toString(), QStringLiteral("Enter PIN"));
    QVERIFY(findItem(content, "hint")->isVisible());
    QQuickItem* error = findItem(content, "error");
    const qreal errorHeight = error->height();

    // A wrong PIN clears the dots and shows the error line; the next digit clears the line.
    typeText(view.get(), QStringLiteral("0000"));
    QCOMPARE(entry->count(), 0);
    QCOMPARE(error->property("text").toString(), QStringLiteral("Wrong PIN"));
    QCOMPARE(error->height(), errorHeight);
    QTest::keyClick(view.get(), Qt::Key_5);
    QCOMPARE(error->property("text").toString(), QString());
    QCOMPARE(error->height(), errorHeight);
    // Letters change nothing; the arrow keys walk the keypad and select presses the focused key.
    QTest::keyClick(view.get(), Qt::Key_A);
    QCOMPARE(entry->count(), 1);
    QTest::keyClick(view.get(), Qt::Key_Right);
    QVERIFY(findItem(content, "key-2")->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Down);
    QVERIFY(findItem(content, "key-5")->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(entry->digits(), QStringLiteral("55"));
    save(view.get(), QStringLiteral("pin-two-digits"));
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QCOMPARE(entry->count(), 0);

    // Four more wrong entries (five in all) lock the PIN for 30 seconds.
    for (int i = 0; i < 3; ++i)
        typeText(view.get(), QStringLiteral("9999"));
    QCOMPARE(error->property("text").toString(), QStringLiteral("Wrong PIN"));
    typeText(view.get(), QStringLiteral("9999"));
    QCOMPARE(error->property("text").toString(), QStringLiteral("Too many tries. Wait 30 seconds."));
    save(view.get(), QStringLiteral("pin-locked-out"));
    // The right PIN during the lock shows the line again with fewer seconds.
    clock->advance(10'000);
    typeText(view.get(), QStringLiteral("1234"));
    QCOMPARE(error->property("text").toString(), QStringLiteral("Too many tries. Wait 20 seconds."));
    QVERIFY(answers.isEmpty());

    // After the lock: two digits, Delete and three more check the first digit with the last three.
    clock->advance(21'000);
    typeText(view.get(), QStringLiteral("19"));
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    typeText(view.get(), QStringLiteral("234"));
    QTRY_COMPARE(answers, QList<bool>{true});
    QTRY_VERIFY(!findItem(content, "key-1"));
}

void TestRemoteKit::pinDialogCancelAndNoPin()
{
    MemoryPrefs prefs;
    ProfilesState profiles(prefs);
    test::await(profiles.init());
    auto view = show(kHostQml, QStringLiteral("pin-cancel"));
    QVERIFY(view);
    QQuickItem* content = view->contentItem();

    // Without a PIN the answer is yes at once, and no dialog shows.
    QList<bool> answers;
    PinDialogs::askPin(view->rootObject(), profiles, QStringLiteral("Enter PIN"), std::nullopt,
                       [&answers](bool ok) { answers.append(ok); });
    QCOMPARE(answers, QList<bool>{true});
    QVERIFY(test::waitForFrame(view.get()));
    QVERIFY(!findItem(content, "key-1"));

    profiles.setPin(QStringLiteral("2468"));
    // Escape dismisses the dialog: no.
    PinDialogs::askPin(view->rootObject(), profiles, QStringLiteral("Grown-ups only"), std::nullopt,
                       [&answers](bool ok) { answers.append(ok); });
    QTRY_VERIFY(findItem(content, "key-1") && findItem(content, "key-1")->hasActiveFocus());
    QVERIFY(!findItem(content, "hint")->isVisible());
    QTest::keyClick(view.get(), Qt::Key_2);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTRY_COMPARE(answers, (QList<bool>{true, false}));
    QTRY_VERIFY(!findItem(content, "key-1"));

    // The Cancel key: no, too.
    PinDialogs::askPin(view->rootObject(), profiles, QStringLiteral("Enter PIN"), std::nullopt,
                       [&answers](bool ok) { answers.append(ok); });
    QQuickItem* cancel = nullptr;
    QTRY_VERIFY((cancel = findItem(content, "key-cancel")) != nullptr);
    QCOMPARE(cancel->property("label").toString(), QStringLiteral("Cancel"));
    QVERIFY(test::waitUntilStill(view.get()));  // the dialog is in place
    QTest::mouseClick(view.get(), Qt::LeftButton, {},
                      cancel->mapToScene(QPointF(cancel->width() / 2, cancel->height() / 2)).toPoint());
    QTRY_COMPARE(answers, (QList<bool>{true, false, false}));

    // A tap outside the dialog dismisses it.
    PinDialogs::askPin(view->rootObject(), profiles, QStringLiteral("Enter PIN"), std::nullopt,
                       [&answers](bool ok) { answers.append(ok); });
    QTRY_VERIFY(findItem(content, "key-1"));
    QVERIFY(test::waitUntilStill(view.get()));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(answers, (QList<bool>{true, false, false, false}));

    // The view that asked goes away with the dialog open: no.
    {
        auto other = show(kHostQml, QStringLiteral("pin-gone"));
        QVERIFY(other);
        PinDialogs::askPin(other->rootObject(), profiles, QStringLiteral("Enter PIN"), std::nullopt,
                           [&answers](bool ok) { answers.append(ok); });
        QTRY_VERIFY(findItem(other->contentItem(), "key-1"));
        other.reset();
        QCOMPARE(answers, (QList<bool>{true, false, false, false, false}));
    }

    // From a view: an empty title and hint give the default title and no hint.
    QMetaObject::invokeMethod(view->rootObject(), "ask", Q_ARG(QVariant, QVariant::fromValue(&profiles)));
    QTRY_VERIFY(findItem(content, "key-1") && findItem(content, "key-1")->hasActiveFocus());
    QCOMPARE(findItem(content, "title")->property("text").toString(), QStringLiteral("Enter PIN"));
    QVERIFY(!findItem(content, "hint")->isVisible());
    typeText(view.get(), QStringLiteral("2468"));
    QTRY_COMPARE(view->rootObject()->property("answered").toInt(), 1);

    // A view that has no window cannot show the dialog: no.
    QQuickItem orphan;
    PinDialogs::askPin(&orphan, profiles, QStringLiteral("Enter PIN"), std::nullopt,
                       [&answers](bool ok) { answers.append(ok); });
    QCOMPARE(answers.size(), 6);
    QCOMPARE(answers.last(), false);
}

void TestRemoteKit::newPinAsksTwice()
{
    auto view = show(kHostQml, QStringLiteral("pin-new"));
    QVERIFY(view);
    QQuickItem* content = view->contentItem();
    QList<std::optional<QString>> answers;
    auto ask = [&] {
        PinDialogs::askNewPin(view->rootObject(), QStringLiteral("Choose a PIN"),
                              [&answers](std::optional<QString> pin) { answers.append(pin); });
    };
    auto title = [&]() -> QString {
        QQuickItem* t = findItem(content, "title");
        return t ? t->property("text").toString() : QString();
    };

    ask();
    QTRY_COMPARE(title(), QStringLiteral("Choose a PIN"));
    QCOMPARE(findItem(content, "hint")->property("text").toString(),
             QStringLiteral("Four digits. It guards Kids profiles and locked profiles."));
    QTRY_VERIFY(findItem(content, "key-1")->hasActiveFocus());
    typeText(view.get(), QStringLiteral("1357"));
    QTRY_COMPARE(title(), QStringLiteral("Enter it again"));
    QTRY_VERIFY(findItem(content, "key-1") && findItem(content, "key-1")->hasActiveFocus());
    QVERIFY(!findItem(content, "hint")->isVisible());
    // A different PIN: the second dialog stays and says so; the user may retry.
    typeText(view.get(), QStringLiteral("1358"));
    QCOMPARE(findItem(content, "error")->property("text").toString(), QStringLiteral("The two PINs do not match"));
    save(view.get(), QStringLiteral("pin-new-mismatch"));
    QVERIFY(answers.isEmpty());
    typeText(view.get(), QStringLiteral("1357"));
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers[0], std::optional<QString>(QStringLiteral("1357")));
    QTRY_VERIFY(!findItem(content, "key-1"));

    // Cancelling the second dialog answers none although the first was accepted.
    ask();
    QTRY_VERIFY(findItem(content, "key-1") && findItem(content, "key-1")->hasActiveFocus());
    typeText(view.get(), QStringLiteral("2468"));
    QTRY_COMPARE(title(), QStringLiteral("Enter it again"));
    QTRY_VERIFY(findItem(content, "key-1") && findItem(content, "key-1")->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers[1], std::nullopt);
}

void TestRemoteKit::viewsBuiltByName_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QByteArray>("source");  // the view's file, written for the row; empty: the module's own
    QTest::addColumn<QString>("error");      // empty: the view is built
    QTest::newRow("ready") << QStringLiteral("PinDialog") << QByteArray() << QString();
    // No file of that name: the component is never ready.
    QTest::newRow("no such view") << QStringLiteral("NoSuchDialog") << QByteArray()
                                  << QStringLiteral("There is no view named NoSuchDialog");
    // A file that does not compile: the component is not ready (creating from it would crash).
    QTest::newRow("not ready") << QStringLiteral("BrokenDialog")
                               << QByteArray("import QtQuick\nItem { property var entry; nonsense: 1 }\n")
                               << QStringLiteral("non-existent property \"nonsense\"");
    // A ready component whose object cannot be made: a required property nobody gives.
    QTest::newRow("failed") << QStringLiteral("NeedyDialog")
                            << QByteArray("import QtQuick\nItem { property var entry; required property int count }\n")
                            << QStringLiteral("count");
}

// The dialogs built from C++ (PIN, crash notice) come from a ready component or not at all: a failure gives its
// reason and leaves the engine silent.
void TestRemoteKit::viewsBuiltByName()
{
    QFETCH(QString, typeName);
    QFETCH(QByteArray, source);
    QFETCH(QString, error);
    auto view = show(kHostQml, QStringLiteral("view-by-name"));
    QVERIFY(view);
    PinEntry entry(QStringLiteral("Enter PIN"), std::nullopt, [](const QString&) { return std::nullopt; });
    const QVariantMap properties{{QStringLiteral("parent"), QVariant::fromValue(view->contentItem())},
                                 {QStringLiteral("entry"), QVariant::fromValue(&entry)}};
    QTemporaryDir dir;
    QUrl url;
    if (!source.isEmpty()) {
        QFile file(dir.filePath(typeName + QStringLiteral(".qml")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(source) == source.size());
        file.close();
        url = QUrl::fromLocalFile(file.fileName());
    }
    const test::MessageCapture warnings({QStringLiteral("QQmlComponent")});
    QString reason = QStringLiteral("unset");
    std::unique_ptr<QObject> built(
        url.isEmpty() ? createView(*view->engine(), typeName, properties, view->rootContext(), &reason)
                      : createView(*view->engine(), url, typeName, properties, view->rootContext(), &reason));
    QCOMPARE(built != nullptr, error.isEmpty());
    if (error.isEmpty())
        QCOMPARE(reason, QString());
    else
        QVERIFY2(reason.contains(error), qPrintable(reason));
    QVERIFY2(warnings.messages().isEmpty(), qPrintable(warnings.messages().join(u'\n')));
}

// ---------------------------------------------------------------- screensaver

void TestRemoteKit::wallGeometry_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("perLoop");

    // 1000 wide: six columns of 166.67, tiles 140 x 210, steps of 224; 720 high takes 4 steps, +2.
    QTest::newRow("1000 wide") << 1000.0 << 720.0 << 6 << 6;
    QTest::newRow("900 wide") << 900.0 << 540.0 << 6 << 5;
    // 800 wide: three columns, tiles 224 x 336, steps of 350; 600 high takes 2 steps, +2.
    QTest::newRow("800 wide") << 800.0 << 600.0 << 3 << 4;
    QTest::newRow("no height") << 800.0 << 0.0 << 3 << 2;
}

void TestRemoteKit::wallGeometry()
{
    QFETCH(qreal, width);
    QFETCH(qreal, height);
    QFETCH(int, columns);
    QFETCH(int, perLoop);
    const WallMetrics m = WallMetrics::compute(width, height);
    QCOMPARE(m.columns, columns);
    QCOMPARE(m.perLoop, perLoop);
    QVERIFY(qFuzzyCompare(m.tileWidth, width / columns * 0.84));
    QVERIFY(qFuzzyCompare(m.tileHeight, m.tileWidth * 1.5));
    QVERIFY(qFuzzyCompare(m.loopLength, perLoop * (m.tileHeight + 14)));
    QVERIFY(perLoop * m.step >= height + 2 * m.step);

    // Columns run at 1.0, 1.6 and 2.2 loops' speed; odd ones move down from -L, even ones up from 0.
    QCOMPARE(ScreensaverWall::speed(4), 1.6);
    QCOMPARE(ScreensaverWall::shift(0, 0, 1000), 0.0);
    QCOMPARE(ScreensaverWall::shift(1, 0, 1000), -1000.0);
    QVERIFY(qAbs(ScreensaverWall::shift(0, 0.1, 1000) - -300.0) < 1e-6);   // 0.3 of a loop up
    QVERIFY(qAbs(ScreensaverWall::shift(1, 0.1, 1000) - -520.0) < 1e-6);   // 0.48 of a loop down
    QVERIFY(qAbs(ScreensaverWall::shift(2, 0.5, 1000) - -300.0) < 1e-6);   // 3.3 loops: 0.3 up
    // Tiles repeat every loop and each column starts seven images further on.
    QCOMPARE(ScreensaverWall::imageIndex(0, 0, 5, 12), 0);
    QCOMPARE(ScreensaverWall::imageIndex(6, 0, 5, 12), 1);
    QCOMPARE(ScreensaverWall::imageIndex(2, 1, 5, 12), 9);
    QCOMPARE(ScreensaverWall::imageIndex(3, 3, 5, 4), 0);
    QCOMPARE(ScreensaverWall::imageIndex(3, 3, 5, 0), -1);
    const QPointF start = ScreensaverWall::clockPosition(0);
    QCOMPARE(start, QPointF(0, 0.45));
    QVERIFY(qAbs(ScreensaverWall::clockPosition(1.0 / 24).x() - 0.55) < 1e-9);  // a quarter turn
    // Posters load from http and https only.
    QCOMPARE(ScreensaverWall::posterSource(QStringLiteral("https://img.example/p.jpg")),
             QUrl(QStringLiteral("https://img.example/p.jpg")));
    QVERIFY(ScreensaverWall::posterSource(QStringLiteral("file:///etc/passwd")).isEmpty());
    QVERIFY(ScreensaverWall::posterSource(QStringLiteral("qrc:/Velmora/qml/frame/icons/error.svg")).isEmpty());
    QVERIFY(ScreensaverWall::posterSource(QStringLiteral("http:/no-host")).isEmpty());
}

void TestRemoteKit::idleRules()
{
    FakeClockScope clock;
    auto view = show(kIdleQml, QStringLiteral("idle"));
    QVERIFY(view);
    QQuickItem* saver = findItem(view->rootObject(), "saver");
    auto* watch = qobject_cast<IdleWatch*>(saver->property("watch").value<QObject*>());
    QVERIFY(watch);
    QVERIFY(watch->timerActive());

    // A 2-minute idle time: 11 checks of 10 s show nothing, a key press starts the count again.
    clock->advance(110'000);
    QCOMPARE(watch->idle(), 110'000);
    QVERIFY(!watch->showing());
    QTest::keyClick(view.get(), Qt::Key_Shift);
    QCOMPARE(watch->idle(), 0);
    clock->advance(110'000);
    QVERIFY(!watch->showing());

    // Moving the mouse without a button does not count as input; a wheel turn, a press and a drag do.
    QTest::mouseMove(view.get(), QPoint(100, 100));
    QTest::mouseMove(view.get(), QPoint(200, 150));
    QCOMPARE(watch->idle(), 110'000);
    {
        QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(view.get(), &wheel);
    }
    QCOMPARE(watch->idle(), 0);
    clock->advance(50'000);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(watch->idle(), 0);
    clock->advance(50'000);
    {
        QMouseEvent drag(QEvent::MouseMove, QPointF(60, 60), QPointF(60, 60), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QGuiApplication::sendEvent(view.get(), &drag);
    }
    QCOMPARE(watch->idle(), 0);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(60, 60));

    // Twelve quiet checks show it.
    clock->advance(110'000);
    QVERIFY(!watch->showing());
    clock->advance(10'000);
    QVERIFY(watch->showing());
    QTRY_VERIFY(findItem(view->rootObject(), "wall"));
    // The check keeps running while it shows, but does nothing.
    clock->advance(30'000);
    QVERIFY(watch->showing());
    QVERIFY(watch->timerActive());
}

void TestRemoteKit::screensaverSwallowsInput()
{
    FakeClockScope clock;
    auto view = show(kIdleQml, QStringLiteral("idle-keys"));
    QVERIFY(view);
    QQuickItem* root = view->rootObject();
    QQuickItem* button = findItem(root, "button");
    auto* watch = qobject_cast<IdleWatch*>(findItem(root, "saver")->property("watch").value<QObject*>());
    QTRY_VERIFY(button->hasActiveFocus());
    clock->advance(120'000);
    QVERIFY(watch->showing());

    // While it shows, every key is swallowed; a key-up or a repeat alone does not wake it.
    QVERIFY(sendKey(view.get(), QEvent::KeyRelease, Qt::Key_Return));
    QVERIFY(sendKey(view.get(), QEvent::KeyPress, Qt::Key_Return, true));
    QVERIFY(watch->showing());
    // A key-down wakes it, and does not reach the screen under it.
    QVERIFY(sendKey(view.get(), QEvent::KeyPress, Qt::Key_Return, false));
    QVERIFY(!watch->showing());
    sendKey(view.get(), QEvent::KeyRelease, Qt::Key_Return);
    QCOMPARE(button->property("taps").toInt(), 0);
    QTRY_VERIFY(!findItem(root, "wall"));
    QCOMPARE(watch->idle(), 0);
    // Hidden again, keys reach the screen.
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(button->property("taps").toInt(), 1);

    // A tap on it wakes it and does not reach the button under it.
    clock->advance(120'000);
    QVERIFY(watch->showing());
    const QPoint onButton = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mousePress(view.get(), Qt::LeftButton, {}, onButton);
    QVERIFY(!watch->showing());
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, onButton);
    QCOMPARE(button->property("taps").toInt(), 1);
}

void TestRemoteKit::busyAndBackground()
{
    FakeClockScope clock;
    auto view = show(kIdleQml, QStringLiteral("idle-busy"));
    QVERIFY(view);
    auto* watch =
        qobject_cast<IdleWatch*>(findItem(view->rootObject(), "saver")->property("watch").value<QObject*>());
    QVERIFY(watch);

    // While a player is open the idle time never grows.
    clock->advance(60'000);
    Screensaver::instance()->addBusy(1);
    QCOMPARE(watch->idle(), 0);
    clock->advance(300'000);
    QCOMPARE(watch->idle(), 0);
    QVERIFY(!watch->showing());
    Screensaver::instance()->addBusy(-1);
    clock->advance(120'000);
    QVERIFY(watch->showing());
    // Opening a player while it shows hides it.
    Screensaver::instance()->addBusy(1);
    QVERIFY(!watch->showing());
    Screensaver::instance()->addBusy(-1);

    // In the background the idle time stays 0, and it starts from 0 on return.
    clock->advance(50'000);
    QCOMPARE(watch->idle(), 50'000);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    QVERIFY(!watch->resumed());
    clock->advance(10'000);
    QCOMPARE(watch->idle(), 0);
    clock->advance(600'000);
    QVERIFY(!watch->showing());
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY(watch->resumed());
    QCOMPARE(watch->idle(), 0);
    clock->advance(110'000);
    QVERIFY(!watch->showing());
    clock->advance(10'000);
    QVERIFY(watch->showing());
}

void TestRemoteKit::previewAndIdleTimeOff()
{
    FakeClockScope clock;
    auto view = show(kIdleQml, QStringLiteral("idle-off"));
    QVERIFY(view);
    QQuickItem* saver = findItem(view->rootObject(), "saver");
    auto* watch = qobject_cast<IdleWatch*>(saver->property("watch").value<QObject*>());

    // Idle time 0: no check runs and it never starts by itself.
    saver->setProperty("idleTime", 0);
    QVERIFY(!watch->timerActive());
    clock->advance(3'600'000);
    QVERIFY(!watch->showing());
    // A preview still shows it at once.
    Screensaver::instance()->addPreview(1);
    QVERIFY(watch->showing());
    QTRY_VERIFY(findItem(view->rootObject(), "wall"));
    // A new idle time leaves it showing; the next change to 0 hides it.
    saver->setProperty("idleTime", 300'000);
    QVERIFY(watch->showing());
    QVERIFY(watch->timerActive());
    saver->setProperty("idleTime", 0);
    QVERIFY(!watch->showing());
    QVERIFY(!watch->timerActive());
}

void TestRemoteKit::posterWall()
{
    test::LoopbackServer server;
    QVERIFY(server.isListening());
    server.route(QStringLiteral("/poster"), [](const test::LoopbackRequest& request) {
        const int n = request.param(QStringLiteral("n")).value_or(QStringLiteral("0")).toInt();
        return test::LoopbackResponse::text(posterPng(n), 200, "image/png");
    });
    QStringList images;
    for (int i = 0; i < 12; ++i)
        images.append(server.url(QStringLiteral("/poster?n=%1").arg(i)).toString());
    // One address the program never loads: its tile keeps the plain fallback box.
    images.append(QStringLiteral("file:///etc/hostname"));

    const QByteArray qml = R"QML(
import QtQuick
import Velmora
ScreensaverView {
    objectName: "wall"
    clock: function() { return "21:37" }
}
)QML";
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        auto view = show(qml, QStringLiteral("wall"), size);
        QVERIFY(view);
        QQuickItem* wall = view->rootObject();
        wall->setProperty("images", images);
        // Stop the drift so the picture is the one at animation value 0.05.
        for (QObject* animation : wall->findChildren<QObject*>())
            if (animation->inherits("QQuickNumberAnimation"))
                animation->setProperty("running", false);
        wall->setProperty("t", 0.05);

        const auto posters = findItems(wall, [](QQuickItem* item) { return item->inherits("QQuickImage"); });
        const WallMetrics metrics = WallMetrics::compute(size.width(), size.height());
        QCOMPARE(posters.size(), metrics.columns * 2 * metrics.perLoop);
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(posters.begin(), posters.end(),
                                             [](QQuickItem* p) {
                                                 const int status = p->property("status").toInt();
                                                 return status == 1 || p->property("source").toUrl().isEmpty();
                                             }),
                                 10'000);
        // Six columns reach the thirteenth image, which never loads.
        if (metrics.columns == 6)
            QVERIFY(std::any_of(posters.begin(), posters.end(),
                                [](QQuickItem* p) { return p->property("source").toUrl().isEmpty(); }));
        QCOMPARE(findItem(wall, "clock")->property("text").toString(), QStringLiteral("21:37"));
        save(view.get(), QStringLiteral("wall-%1x%2").arg(size.width()).arg(size.height()));
    }

    // Without images: only the background, the veil and the clock.
    auto view = show(qml, QStringLiteral("wall-empty"), QSize(960, 540));
    QVERIFY(view);
    QVERIFY(findItems(view->rootObject(), [](QQuickItem* item) { return item->inherits("QQuickImage"); }).isEmpty());
    save(view.get(), QStringLiteral("wall-empty"));
    const QImage image = view->grabWindow();
    const QColor corner = image.pixelColor(3, 3);
    QVERIFY2(corner.red() < 8 && corner.green() < 8 && corner.blue() < 8, qPrintable(corner.name()));
}

void TestRemoteKit::rootFrameRunsTheScreensaver()
{
    test::ScopedAppRoot appRoot;
    FakeClockScope clock(QDateTime(QDate(2024, 3, 9), QTime(21, 37)).toMSecsSinceEpoch());
    StartupOptions options;
    options.openPrefs = [] {
        auto prefs = std::make_unique<MemoryPrefs>();
        prefs->setBool(QStringLiteral("onboarded"), true);
        prefs->setString(QStringLiteral("screensaver"), QStringLiteral("2"));
        prefs->setBool(QStringLiteral("use24h"), true);
        return std::unique_ptr<Prefs>(std::move(prefs));
    };
    options.openSecrets = [] { return std::unique_ptr<SecretStore>(new MemorySecretStore); };
    options.initVideo = [] {};
    Startup startup(options);
    test::await(startup.start());
    QVERIFY(startup.engine() && !startup.engine()->rootObjects().isEmpty());
    auto* window = qobject_cast<QQuickWindow*>(startup.engine()->rootObjects().first());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem* saver = findItem(window->contentItem(), "idleScreensaver");
    QVERIFY(saver);
    QCOMPARE(saver->property("idleTime").toInt(), 2 * 60'000);
    QCOMPARE(saver->property("step").toInt(), 10'000);
    auto* watch = qobject_cast<IdleWatch*>(saver->property("watch").value<QObject*>());
    QVERIFY(watch);

    startup.app()->openDemo();
    QTRY_COMPARE(startup.root()->screenName(), QStringLiteral("shell"));
    clock->advance(120'000);
    QVERIFY(watch->showing());
    QQuickItem* clockText = nullptr;
    QTRY_VERIFY((clockText = findItem(window->contentItem(), "clock")) != nullptr);
    QCOMPARE(clockText->property("text").toString(), fmtTime(clock->now(), true));
    QCOMPARE(clockText->property("text").toString(), QStringLiteral("21:39"));
    QCOMPARE(findItem(window->contentItem(), "screensaverView")
                 ->property("item").value<QQuickItem*>()
                 ->property("images")
                 .toStringList(),
             startup.root()->screensaverImages());
    save(window, QStringLiteral("root-screensaver"));

    // "off": the root frame turns it off.
    startup.settings()->set(QStringLiteral("screensaver"), Json("off"));
    QCOMPARE(saver->property("idleTime").toInt(), 0);
    QVERIFY(!watch->showing());
}

QTEST_MAIN(TestRemoteKit)
#include "tst_remote_kit.moc"
