/*
 * Turns card choices into writes of the "layout" setting and works out the card grid. The current
 * layout is read from the settings on each call, not stored, so views follow it through the
 * settings' changed signal, which is forwarded as this class's own. The one choice kept here is
 * the layout from before the first pick: pick() fills it and goBack() uses it up.
 */
#include "ui/kit/layout_picker.h"

#include "state/settings_state.h"
#include "ui/kit/layout_list.h"

namespace velmora {

LayoutPickerState::LayoutPickerState(QObject* parent) : QObject(parent) {}

void LayoutPickerState::setSettings(SettingsState* settings)
{
    if (settings == m_settings)
        return;
    // Without this, the old settings object would go on triggering changed() here after the
    // switch.
    disconnect(m_listen);
    m_settings = settings;
    if (settings)
        m_listen = connect(settings, &SettingsState::changed, this, &LayoutPickerState::changed);
    Q_EMIT settingsChanged();
    Q_EMIT changed();
}

UiLayout LayoutPickerState::current() const { return m_settings ? m_settings->layout() : UiLayout(UiLayout::marquee); }

void LayoutPickerState::pick(int index)
{
    if (index < 0 || index >= UiLayout::count)
        return;
    pick(UiLayout(UiLayout::Value(index)));
}

void LayoutPickerState::pick(UiLayout layout)
{
    if (!m_settings || layout == current())
        return;
    // Must come before the write, because current() reads the settings. Later picks leave it
    // alone, so after two picks goBack() still returns to the starting layout.
    if (!m_previous)
        m_previous = current();
    // The settings notify: the theme, the shell and this picker follow.
    m_settings->set(QStringLiteral("layout"), Json(layout.name().toStdString()));
    Q_EMIT changed();
}

void LayoutPickerState::goBack()
{
    if (!m_settings || !m_previous)
        return;
    const UiLayout back = *m_previous;
    // Copied out and cleared before the write, so whoever the write notifies already finds
    // goBackShown false.
    m_previous.reset();
    m_settings->set(QStringLiteral("layout"), Json(back.name().toStdString()));
    Q_EMIT changed();
}

int LayoutPickerState::columnsFor(qreal width)
{
    if (width >= 840)
        return 3;
    if (width >= 640)
        return 2;
    return 1;
}

qreal LayoutPickerState::rowGap(qreal width) { return width >= 640 ? 12 : 10; }

QVariantList LayoutPickerState::rows(int group, int columns)
{
    QVariantList out;
    if (group < 0 || group >= LayoutGroup::count || columns < 1)
        return out;
    const QList<UiLayout> layouts = LayoutGroup(LayoutGroup::Value(group)).layouts();
    for (qsizetype i = 0; i < layouts.size(); i += columns) {
        QVariantList row;
        // Positions 4 to 8 in 3 columns give [4, 5, 6] and [7, 8, -1].
        for (int c = 0; c < columns; ++c) {
            const qsizetype at = i + c;
            if (at < layouts.size())
                row.append(layouts[at].index());
            else if (columns > 1)
                row.append(-1);
        }
        out.append(QVariant(row));
    }
    return out;
}

QString LayoutPickerState::cardLabel(int index, bool selected)
{
    if (index < 0 || index >= UiLayout::count)
        return {};
    const QString title = layoutTitle(UiLayout(UiLayout::Value(index)));
    return selected ? title + QStringLiteral(", selected") : title;
}

}  // namespace velmora
