#pragma once

#include "models/ui_layout.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace velmora {

// The four groups in which the layout picker presents the layouts, in their display order.
class LayoutGroup {
    Q_GADGET
public:
    enum Value : int { everyday, liveTv, suggest, simple };
    Q_ENUM(Value)

    static constexpr int count = 4;

    constexpr LayoutGroup(Value v = everyday) : m_value(v) {}
    constexpr operator Value() const { return m_value; }

    // English texts that double as translation keys.
    QString title() const;
    QString subtitle() const;
    QString name() const;

    static const QList<LayoutGroup>& values();
    // The group's layouts in layout order.
    QList<UiLayout> layouts() const;

private:
    Value m_value;
};

// English texts of a layout (translation keys) and its group.
QString layoutTitle(UiLayout layout);
QString layoutDescription(UiLayout layout);
LayoutGroup layoutGroup(UiLayout layout);

// The layout list for views: names, titles, descriptions and groups by position. Texts are English keys;
// views show them through qsTranslate("Velmora", ...).
class LayoutList : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Layouts)
    QML_SINGLETON
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int groupCount READ groupCount CONSTANT)

public:
    using QObject::QObject;

    int count() const { return UiLayout::count; }
    int groupCount() const { return LayoutGroup::count; }

    Q_INVOKABLE QString name(int index) const;
    Q_INVOKABLE QString title(int index) const;
    Q_INVOKABLE QString description(int index) const;
    Q_INVOKABLE int group(int index) const;
    // The position of a stored layout name; marquee's for anything unknown.
    Q_INVOKABLE int indexOf(const QString& name) const;

    Q_INVOKABLE QString groupTitle(int group) const;
    Q_INVOKABLE QString groupSubtitle(int group) const;
    // Layout positions of a group, in layout order.
    Q_INVOKABLE QVariantList layoutsIn(int group) const;
    // The base palette of a layout (a LayoutPalette value).
    Q_INVOKABLE QVariant palette(int index) const;

private:
    static UiLayout at(int index);
};

}  // namespace velmora
