#pragma once

#include "ui/frame/layout_palette.h"
#include "ui/frame/qml_singletons.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQmlEngine>
#include <QVariantList>

namespace velmora {

// The looks of the remote-control view kit (QML singleton ViewKit): focus rings, glows and scales of focus
// surfaces and cards, chip faces and the soft keys. The QML parts only lay these out.
class ViewKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal surfaceRingWidth READ surfaceRingWidth CONSTANT)
    Q_PROPERTY(qreal ringEdgeWidth READ ringEdgeWidth CONSTANT)
    Q_PROPERTY(int surfaceFadeMs READ surfaceFadeMs CONSTANT)
    Q_PROPERTY(int cardFadeMs READ cardFadeMs CONSTANT)
    Q_PROPERTY(qreal surfaceGlowBlur READ surfaceGlowBlur CONSTANT)
    Q_PROPERTY(qreal cardGlowBlur READ cardGlowBlur CONSTANT)
    Q_PROPERTY(qreal cardGlowSpread READ cardGlowSpread CONSTANT)
    Q_PROPERTY(QVariantList softKeys READ softKeyList CONSTANT)
    // The control whose tooltip the pointer rests on, or null: while there is one, a focused control elsewhere
    // keeps its own tooltip hidden, so that never two show at once.
    Q_PROPERTY(QQuickItem* pointedTip READ pointedTip WRITE setPointedTip NOTIFY pointedTipChanged)

public:
    struct SoftKey {
        QString label;  // English text key
        int tab;        // shell tab number
    };

    static ViewKit* instance();
    static ViewKit* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    static constexpr qreal surfaceRingWidth() { return 3; }
    static constexpr int surfaceFadeMs() { return 100; }
    static constexpr int cardFadeMs() { return 120; }

    // Transparent while unfocused; the accent on a desktop; the palette's ring colour on a TV.
    Q_INVOKABLE static QColor ringColor(const LayoutPalette& palette, bool tv, bool focused);
    // The ring around a control whose face is filled with `fill` (a translucent fill is seen over the
    // palette's background; no fill shows the background): ringColor where it stands out 3:1 against both
    // the fill and the background around; else, of the text colour, white and black, the one that does and
    // stands out most against the background. Where no colour does (a light accent fill on a dark
    // background), this is the ring's band, which stands out against the background, and ringEdge draws a
    // thin inner edge that stands out against the fill. Every focus ring of the kit takes its colours here.
    Q_INVOKABLE static QColor ringAround(const LayoutPalette& palette, bool tv, bool focused, const QColor& fill);
    // The thin inner edge of a ring of colour `band` around `fill`: the band itself where it stands out 3:1
    // against the fill, else the colour of the background, the text, white and black that does and differs
    // most from the band.
    Q_INVOKABLE static QColor ringEdge(const LayoutPalette& palette, const QColor& band, const QColor& fill);
    // The width of that edge, inside the ring's width.
    static constexpr qreal ringEdgeWidth() { return 1; }
    // The ring around a control drawn beside `mark`, the colour that marks a chosen one (the accent border of
    // the chosen layout card): ringColor, unless it looks like the mark (contrast below 3:1); then, of the
    // text colour, white and black, the one that stands out most against the background.
    Q_INVOKABLE static QColor ringBeside(const LayoutPalette& palette, bool tv, bool focused, const QColor& mark);
    // The contrast ratio of two colours (1 to 21), translucent ones seen over `under`.
    static double contrast(const QColor& a, const QColor& b, const QColor& under = Qt::black);
    // Corner radius of a surface's content, inside its ring; never below 0.
    Q_INVOKABLE static qreal surfaceClipRadius(qreal radius);
    // The glow around a focused surface (TV only): the accent at 0.35, blur 18, no spread.
    Q_INVOKABLE static QColor surfaceGlow(const LayoutPalette& palette, bool tv, bool focused);
    static constexpr qreal surfaceGlowBlur() { return 18; }

    Q_INVOKABLE static qreal cardRingWidth(bool tv);
    Q_INVOKABLE static qreal cardScale(bool tv, bool focused);
    // The glow around a focused card (TV only): the accent at 0.55, blur 24, spread 2.
    Q_INVOKABLE static QColor cardGlow(const LayoutPalette& palette, bool tv, bool focused);
    static constexpr qreal cardGlowBlur() { return 24; }
    static constexpr qreal cardGlowSpread() { return 2; }

    Q_INVOKABLE static QColor chipFill(const LayoutPalette& palette, bool selected);
    Q_INVOKABLE static QColor chipLabel(const LayoutPalette& palette, bool selected);
    Q_INVOKABLE static int chipWeight(bool selected);

    // GUIDE, CHANNELS, MOVIES, SERIES, SEARCH, SETTINGS with the tabs they select.
    static const QList<SoftKey>& softKeys();
    QVariantList softKeyList() const;

    QQuickItem* pointedTip() const { return m_pointedTip; }
    void setPointedTip(QQuickItem* item);

Q_SIGNALS:
    void pointedTipChanged();

private:
    ViewKit() = default;  // one instance, made by instance()

    QPointer<QQuickItem> m_pointedTip;
};

}  // namespace velmora
