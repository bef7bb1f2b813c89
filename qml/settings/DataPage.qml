pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// "Data & backup": the backup to and from the clipboard, clearing the histories and the image cache, and
// resetting every setting.
SettingsPage {
    id: page
    objectName: "DataPage"

    DataPageModel {
        id: pageModel
        objectName: "dataPageModel"
        app: AppState
        settings: SettingsState
        onMessage: (text) => { if (page.visible) page.toast(text) }
    }

    // Asks before emptying a list; "Cleared" once done.
    function clearList(title, message, action) {
        page.confirm(title, message, "Clear", function(ok) {
            if (!ok)
                return
            // The row goes disabled once its list is empty: the focus moves to the first row first.
            const first = page.firstRow()
            if (first)
                first.forceActiveFocus()
            action()
            if (page.visible)
                page.toast("Cleared")
        })
    }

    function restore() {
        if (!pageModel.inspectClipboard())
            return
        page.confirm(qsTranslate("Velmora", "Restore backup from clipboard"),
                     pageModel.pendingSummary + "\n\n" + qsTranslate("Velmora", "Merges into what you have now"),
                     qsTranslate("Velmora", "Restore"),
                     function(ok) {
                         if (ok)
                             pageModel.restore()
                     })
    }

    SettingsHeader { key: "Backup" }
    ActionRow {
        objectName: "row-copyBackup"
        icon: "upload"
        text: qsTranslate("Velmora", "Copy backup to clipboard")
        sub: qsTranslate("Velmora", "Sources (without passwords), settings, My List and resume positions. API keys are never included.")
        onTapped: pageModel.copyBackup()
    }
    ActionRow {
        objectName: "row-restoreBackup"
        icon: "download"
        text: qsTranslate("Velmora", "Restore backup from clipboard")
        sub: qsTranslate("Velmora", "Merges into what you have now")
        onTapped: page.restore()
    }
    SettingsHeader { key: "History" }
    ActionRow {
        objectName: "row-clearRecents"
        icon: "history"
        text: qsTranslate("Velmora", "Clear \"continue watching\"")
        sub: pageModel.recentCount + " items"
        actionable: pageModel.recentCount !== 0
        onTapped: page.clearList("Clear continue watching?",
                                 qsTranslate("Velmora", "The recently watched list is emptied. Resume positions stay."),
                                 function() { AppState.clearRecents() })
    }
    ActionRow {
        objectName: "row-clearPositions"
        icon: "replay"
        text: qsTranslate("Velmora", "Forget resume positions")
        sub: pageModel.positionCount + " saved"
        actionable: pageModel.positionCount !== 0
        onTapped: page.clearList("Forget resume positions?",
                                 qsTranslate("Velmora", "Movies and episodes will start from the beginning."),
                                 function() { AppState.clearPositions() })
    }
    ActionRow {
        objectName: "row-clearFavorites"
        icon: "favorite_border"
        text: qsTranslate("Velmora", "Clear My List")
        sub: pageModel.favoriteCount + " items"
        actionable: pageModel.favoriteCount !== 0
        onTapped: page.clearList("Clear My List?",
                                 qsTranslate("Velmora", "All favourites are removed."),
                                 function() { AppState.clearFavorites() })
    }
    ActionRow {
        objectName: "row-clearImages"
        icon: "delete"
        text: qsTranslate("Velmora", "Clear image cache")
        sub: qsTranslate("Velmora", "Posters and logos are downloaded again when needed")
        onTapped: pageModel.clearImageCache()
    }
    SettingsHeader { key: "Reset" }
    ActionRow {
        objectName: "row-resetAll"
        icon: "refresh"
        danger: true
        text: qsTranslate("Velmora", "Reset all settings")
        sub: qsTranslate("Velmora", "Back to defaults. Sources, My List and history are kept.")
        onTapped: page.confirm(qsTranslate("Velmora", "Reset all settings?"),
                               qsTranslate("Velmora", "Every option on these pages returns to its default."),
                               "Reset",
                               function(ok) {
                                   if (!ok)
                                       return
                                   pageModel.resetSettings()
                                   if (page.visible)
                                       page.toast("Settings reset")
                               })
    }
}
