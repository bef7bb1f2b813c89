#pragma once

#include "models/ui_layout.h"
#include "state/settings_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <optional>

namespace velmora {


// The rules of the layout picker (QML type LayoutPickerState): the current layout, the card grid for an
// available width, and picking, which writes the "layout" setting at once and remembers the layout from
// before the first pick so that the go-back bar can return to it. That memory lives as long as the picker.
class LayoutPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::SettingsState* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    // Position of the current layout (marquee's for a name that is not valid).
    Q_PROPERTY(int current READ currentIndex NOTIFY changed)
    // Position of the layout from before the first pick, -1 when none.
    Q_PROPERTY(int previous READ previousIndex NOTIFY changed)
    Q_PROPERTY(bool goBackShown READ goBackShown NOTIFY changed)

public:
    explicit LayoutPickerState(QObject* parent = nullptr);

    SettingsState* settings() const { return m_settings; }
    void setSettings(SettingsState* settings);

    UiLayout current() const;
    int currentIndex() const { return current().index(); }
    std::optional<UiLayout> previous() const { return m_previous; }
    int previousIndex() const { return m_previous ? m_previous->index() : -1; }
    // Shown while a remembered layout differs from the current one.
    bool goBackShown() const { return m_previous && *m_previous != current(); }

    // Picks a layout by position: nothing for the current one; otherwise the current one is remembered
    // (only at the first pick) and "layout" is written.
    Q_INVOKABLE void pick(int index);
    void pick(UiLayout layout);
    // Writes the remembered layout back and forgets it.
    Q_INVOKABLE void goBack();

    // Cards per row for an available width: 3 from 840, 2 from 640, else 1.
    Q_INVOKABLE static int columnsFor(qreal width);
    // The space under each row: 12 in the grid, 10 with one card per row.
    Q_INVOKABLE static qreal rowGap(qreal width);
    // A group's layout positions in rows of `columns`; a short last row is filled up with -1 (empty cells)
    // when there is more than one column.
    Q_INVOKABLE static QVariantList rows(int group, int columns);
    // A card's accessibility label: the English title, with ", selected" for the current layout.
    Q_INVOKABLE static QString cardLabel(int index, bool selected);

Q_SIGNALS:
    void settingsChanged();
    void changed();

private:
    QPointer<SettingsState> m_settings;
    std::optional<UiLayout> m_previous;
    QMetaObject::Connection m_listen;
};

}  // namespace velmora
