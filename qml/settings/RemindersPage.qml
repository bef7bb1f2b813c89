pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Velmora

// "Reminders": how early reminders fire, how they arrive on this device, and the reminders still to come.
SettingsPage {
    id: page
    objectName: "RemindersPage"

    RemindersPageModel {
        id: pageModel
        objectName: "remindersPageModel"
        app: AppState
        settings: SettingsState
    }

    SettingsHeader { key: "Reminders" }
    ChoiceRow {
        objectName: "row-reminderLead"
        icon: "notifications_none"
        text: qsTranslate("Velmora", "Remind me")
        sub: qsTranslate("Velmora", "How long before a programme starts")
        value: page.setting("reminderLead")
        options: [
            { value: 1, label: "1 min before" },
            { value: 5, label: "5 min before" },
            { value: 10, label: "10 min before" },
            { value: 15, label: "15 min before" },
            { value: 30, label: "30 min before" }
        ]
        onChosen: (v) => pageModel.setLead(v)
    }
    SettingsTile {
        objectName: "notificationInfo"
        activeFocusOnTab: false
        icon: "info_outline"
        text: pageModel.systemNotifications
              ? qsTranslate("Velmora", "Notifications are on: a reminder arrives even when Velmora is closed.")
              : qsTranslate("Velmora", "On this device a reminder shows as a banner while Velmora is open.")
        sub: pageModel.systemNotifications
             ? qsTranslate("Velmora", "If one does not arrive, check that notifications are allowed for Velmora in the system settings.")
             : qsTranslate("Velmora", "Phones, iPads and Macs can also send a notification when it is closed.")
    }
    SettingsHeader {
        objectName: "remindersHeader"
        key: pageModel.reminders.length > 0 ? "Coming up" : "No reminders yet"
    }
    SettingsTile {
        objectName: "noReminders"
        visible: pageModel.reminders.length === 0
        activeFocusOnTab: false
        icon: "notifications_none"
        text: qsTranslate("Velmora", "Open a programme in the guide, or on a channel's page, and choose Remind me.")
    }
    Repeater {
        model: pageModel.reminders
        delegate: SettingsTile {
            id: reminderRow
            required property var modelData
            required property int index
            objectName: "row-reminder-" + reminderRow.index
            icon: "notifications_active"
            iconTint: Theme.palette.accent
            text: reminderRow.modelData.title
            sub: reminderRow.modelData.line
            subLines: 1
            label: qsTranslate("Velmora", "Remove")
            // Selecting the row removes the reminder at once, like its delete button.
            onTapped: remove()
            function remove() {
                const first = page.firstRow()
                if (first)
                    first.forceActiveFocus()
                pageModel.remove(reminderRow.index)
            }
            Icon {
                name: "delete"
                size: 22
                color: Theme.palette.muted
                Basic.ToolTip.visible: deleteArea.containsMouse
                Basic.ToolTip.text: qsTranslate("Velmora", "Remove")
                MouseArea {
                    id: deleteArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: reminderRow.remove()
                }
            }
        }
    }
}
