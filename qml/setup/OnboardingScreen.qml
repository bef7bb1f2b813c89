// This file's Loaders instantiate components that read its ids: Qt 6.4's Loader cannot take bound
// components, and Qt 6.4's qmllint cannot follow ids into unbound ones, so that one check is off here.
// qmllint disable unqualified
import QtQuick
import QtQuick.Window
import Velmora

// The five-step first-run guide. Every choice is written to the settings at once, so the screen changes
// while the user chooses; "Skip setup" and the last step's button both run doneAction.
FocusScope {
    id: screen

    // True when the guide is run again from the settings.
    property bool rerun: false
    // What finishing or skipping does; the first run marks onboarding done (the root then shows setup).
    property var doneAction: function() { Root.finishOnboarding() }

    readonly property int step: guide.step

    // Back (Escape on a keyboard) goes one step back, as the on-screen Back does; on the first step it passes
    // on (a rerun guide is a page, which Back closes).
    Keys.onPressed: (event) => {
        if (RemoteKeys.logical(event.key) === RemoteKeys.Back && guide.canGoBack) {
            guide.back()
            event.accepted = true
        }
    }

    OnboardingController {
        id: guide
        settings: SettingsState
        rerun: screen.rerun
        onDone: screen.doneAction.call(screen)
        onStepChanged: {
            // Each step starts scrolled to the top, with its own Next button focused.
            flick.contentY = 0
            next.forceActiveFocus()
        }
    }

    // After a change of size the step stays within its content and keeps the focused control in view (every
    // move of the focus scrolls by itself, through the root view).
    function settle() {
        if (flick.height <= 0)
            return
        flick.contentY = FormKit.reveal(flick.contentY, flick.height, flick.contentHeight, flick.contentY, 0, 0)
        FormKit.revealItem(Window.activeFocusItem)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.bg
    }

    TvSafe {
        anchors.fill: parent

        Item {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(TvScope.tv ? 960 : 760, parent.width - 48)
            height: parent.height

            Item {
                id: header
                width: parent.width
                height: 64

                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTranslate("Velmora", "VELMORA")
                    textFormat: Text.PlainText
                    color: Theme.palette.accent
                    font.pixelSize: 22
                    font.weight: Font.Black
                    font.letterSpacing: 3
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Text {
                        objectName: "onboardingCounter"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Step {n} of {total}")
                                  .replace("{n}", guide.step + 1).replace("{total}", guide.stepCount)
                        textFormat: Text.PlainText
                        color: Theme.palette.muted
                        font.pixelSize: 15
                    }
                    FlatButton {
                        objectName: "onboardingSkip"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Velmora", "Skip setup")
                        onClicked: screen.doneAction.call(screen)
                    }
                }
            }

            Rectangle {
                id: track
                objectName: "onboardingProgress"
                readonly property real filled: guide.progress
                anchors.top: header.bottom
                width: parent.width
                height: 4
                radius: 2
                color: Theme.palette.wash(0.12)
                Rectangle {
                    width: parent.width * guide.progress
                    height: parent.height
                    radius: 2
                    color: Theme.palette.accent
                }
            }

            Flickable {
                id: flick
                anchors.top: track.bottom
                anchors.topMargin: 24
                anchors.bottom: footer.top
                anchors.bottomMargin: 8
                width: parent.width
                contentWidth: width
                contentHeight: stepColumn.implicitHeight + 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Behavior on contentY { enabled: !flick.moving; NumberAnimation { duration: 120 } }
            onHeightChanged: screen.settle()
            onContentHeightChanged: screen.settle()

                Column {
                    id: stepColumn
                    width: flick.width
                    spacing: 18

                    Text {
                        objectName: "onboardingTitle"
                        width: parent.width
                        text: qsTranslate("Velmora", guide.title)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.palette.text
                        font.pixelSize: TvScope.tv ? 40 : 30
                        font.weight: Font.ExtraBold
                    }
                    Loader {
                        id: stepLoader
                        width: parent.width
                        height: item ? (item as Item).implicitHeight : 0
                        sourceComponent: [welcomeStep, screenStep, lookStep, playbackStep, providerStep][guide.step]
                    }
                }
            }

            Item {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                height: 84

                FlatButton {
                    objectName: "onboardingBack"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    visible: guide.canGoBack
                    text: qsTranslate("Velmora", "Back")
                    onClicked: guide.back()
                }
                ActionButton {
                    id: next
                    objectName: "onboardingNext"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    primary: true
                    focus: true
                    text: qsTranslate("Velmora", guide.nextLabel)
                    onClicked: guide.next()
                }
            }
        }
    }

    // ---- the pieces of a step

    // Body text; the first sentence of a step is a Lead.
    component Body: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.muted
        font.pixelSize: 16
        lineHeight: 1.45
    }
    component Lead: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.palette.text
        font.pixelSize: 18
        lineHeight: 1.3
    }
    // An icon, a bold title and a muted explanation.
    component Point: Row {
        id: point
        property string icon
        property string title
        property string detail
        width: parent ? parent.width : 0
        spacing: 16
        Icon {
            name: point.icon
            size: 28
            color: Theme.palette.accent
        }
        Column {
            width: point.width - 44
            spacing: 2
            Text {
                width: parent.width
                text: qsTranslate("Velmora", point.title)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.palette.text
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            Body {
                text: qsTranslate("Velmora", point.detail)
            }
        }
    }
    // A choice label with a small gap below.
    component ChoiceLabel: Item {
        property alias text: eyebrow.text
        width: parent ? parent.width : 0
        implicitHeight: eyebrow.implicitHeight + 2
        Eyebrow {
            id: eyebrow
            width: parent.width
        }
    }

    Component {
        id: welcomeStep
        Column {
            spacing: 20
            Lead { text: qsTranslate("Velmora", "Velmora plays video from a provider you already have. It does not supply any channels, movies or subscriptions itself.") }
            Point {
                icon: "dns"
                title: "Bring your own provider"
                detail: "An Xtream login (server, username, password) or an M3U playlist link."
            }
            Point {
                icon: "tune"
                title: "Set it up your way"
                detail: "A couple of quick choices about your screen and how the app looks."
            }
            Point {
                icon: "restore"
                title: "Change anything later"
                detail: "Everything here lives in Settings. Skip setup if you like."
            }
        }
    }

    Component {
        id: screenStep
        Column {
            spacing: 12
            Lead {
                text: guide.deviceIsTv ? qsTranslate("Velmora", "This device looks like a TV.")
                                       : qsTranslate("Velmora", "This device looks like a phone, tablet or computer.")
            }
            ChoiceLabel { text: "Screen type" }
            ChoiceChips {
                objectName: "choices-tvMode"
                width: parent.width
                options: guide.tvModeChoices
                onPicked: (index) => guide.choose("tvMode", index)
            }
            Body { text: qsTranslate("Velmora", "TV mode lays the screen out for a remote: a bold focus outline and safe margins.") }
            ChoiceLabel { text: "Text size" }
            ChoiceChips {
                objectName: "choices-uiScale"
                width: parent.width
                options: guide.uiScaleChoices
                onPicked: (index) => guide.choose("uiScale", index)
            }
            ChoiceLabel {
                visible: guide.showTvWidth
                text: "How much fits on the TV"
            }
            ChoiceChips {
                objectName: "choices-tvWidth"
                visible: guide.showTvWidth
                width: parent.width
                options: guide.tvWidthChoices
                onPicked: (index) => guide.choose("tvWidth", index)
            }
            Body {
                visible: guide.showTvWidth
                text: qsTranslate("Velmora", "Pick the size where everything is easy to read from your seat.")
            }
        }
    }

    Component {
        id: lookStep
        Column {
            spacing: 16
            Lead { text: qsTranslate("Velmora", "Choose how Velmora is laid out. The colors change right away.") }
            LayoutPicker {
                objectName: "onboardingLayoutPicker"
                width: parent.width
            }
            Body { text: qsTranslate("Velmora", "You can switch any time in Settings > Appearance > Layout.") }
        }
    }

    Component {
        id: playbackStep
        Column {
            spacing: 12
            Lead { text: qsTranslate("Velmora", "A few playback defaults.") }
            ChoiceLabel { text: "Preferred audio language" }
            ChoiceChips {
                objectName: "choices-audioLang"
                width: parent.width
                options: guide.audioLangChoices
                onPicked: (index) => guide.choose("audioLang", index)
            }
            FocusSurface {
                id: subtitles
                objectName: "subsOnSwitch"
                width: parent.width
                radius: 12
                label: qsTranslate("Velmora", "Show subtitles automatically")
                onTapped: guide.setSubsOn(!guide.subsOn)

                Rectangle {
                    width: subtitles.width - 2 * subtitles.ringWidth
                    implicitHeight: texts.implicitHeight + 24
                    radius: 10
                    color: subtitles.focused ? Theme.palette.wash(0.06) : "transparent"
                    Column {
                        id: texts
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.right: knob.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            width: parent.width
                            text: subtitles.label
                            textFormat: Text.PlainText
                            color: Theme.palette.text
                            font.pixelSize: 17
                        }
                        Text {
                            width: parent.width
                            text: qsTranslate("Velmora", "When a video has them")
                            textFormat: Text.PlainText
                            color: Theme.palette.muted
                            font.pixelSize: 14
                        }
                    }
                    Rectangle {
                        id: knob
                        objectName: "subsOnKnob"
                        readonly property bool on: guide.subsOn
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        height: 28
                        radius: 14
                        color: on ? Theme.palette.accent : Theme.palette.wash(0.18)
                        Rectangle {
                            x: knob.on ? knob.width - width - 4 : 4
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20
                            height: 20
                            radius: 10
                            color: knob.on ? Theme.palette.onAccent : Theme.palette.text
                            Behavior on x { NumberAnimation { duration: 120 } }
                        }
                    }
                }
            }
            Body { text: qsTranslate("Velmora", "More playback options are in Settings > Playback.") }
        }
    }

    Component {
        id: providerStep
        Column {
            spacing: 20
            Lead {
                text: guide.rerun
                      ? qsTranslate("Velmora", "You are all set. Your provider and everything else stay as they are.")
                      : qsTranslate("Velmora", "Last step: add your provider. Have one of these ready:")
            }
            Point {
                visible: !guide.rerun
                icon: "badge"
                title: "Xtream login"
                detail: "Server address, username and password, as your provider gave them."
            }
            Point {
                visible: !guide.rerun
                icon: "link"
                title: "M3U link"
                detail: "A playlist address. Links that contain a username and password work too."
            }
            Point {
                visible: !guide.rerun
                icon: "phone"
                title: "No typing on a TV"
                detail: "The next screen can show a QR code so you can enter the details from your phone."
            }
            Point {
                visible: !guide.rerun
                icon: "public"
                title: "No provider yet?"
                detail: "The next screen also lets you browse free public channels, or try the demo."
            }
        }
    }
}
