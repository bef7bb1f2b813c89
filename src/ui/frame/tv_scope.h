#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>

namespace velmora {

class SettingsState;

// Whether TV mode is on, for every view (QML singleton TvScope). False until the root sets it; listeners
// hear only real flips.
class TvScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool tv READ tv WRITE setTv NOTIFY tvChanged)

public:
    // Needs its parent named: QML must never make its own (the program has one, see instance()).
    explicit TvScope(QObject* parent) : QObject(parent) {}
    static TvScope* instance();
    static TvScope* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    bool tv() const { return m_tv; }
    void setTv(bool tv);
    // Follows the settings' resolved TV flag from now on.
    void bindSettings(SettingsState& settings);

Q_SIGNALS:
    void tvChanged();

private:
    bool m_tv = false;
};

// The screen the views lay out for, as the TV canvas makes it.
struct TvCanvasMetrics {
    Q_GADGET
    QML_VALUE_TYPE(tvCanvasMetrics)
    Q_PROPERTY(bool scaled MEMBER scaled)
    Q_PROPERTY(qreal width MEMBER width)
    Q_PROPERTY(qreal height MEMBER height)
    Q_PROPERTY(qreal scale MEMBER scale)
    Q_PROPERTY(qreal devicePixelRatio MEMBER devicePixelRatio)
public:
    bool scaled = false;
    qreal width = 0;   // logical screen width
    qreal height = 0;  // logical screen height
    qreal scale = 1;   // how much larger the logical screen is drawn
    qreal devicePixelRatio = 1;

    // TV mode lays the views out at a fixed logical width with the window's aspect ratio and stretches the
    // result over the window; off, or with no usable space (a minimised or unbounded window), the views get
    // the window as it is. A text scale other than 1 (the "uiScale" setting) then lays the views out on a
    // screen that much smaller and draws it that much larger, so that text and everything with it grows.
    static TvCanvasMetrics compute(bool enabled, qreal logicalWidth, qreal maxWidth, qreal maxHeight,
                                   qreal devicePixelRatio);
    static TvCanvasMetrics compute(bool enabled, qreal logicalWidth, qreal maxWidth, qreal maxHeight,
                                   qreal devicePixelRatio, qreal textScale);
    bool operator==(const TvCanvasMetrics&) const = default;
};

// The screen metrics every view reads sizes from (QML singleton TvMetrics), published by the TV canvas at
// the root. The safe-area margins are those a TV screen needs around the content of the shell and the
// detail screens.
class TvMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal width READ width NOTIFY changed)
    Q_PROPERTY(qreal height READ height NOTIFY changed)
    Q_PROPERTY(qreal scale READ scale NOTIFY changed)
    Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio NOTIFY changed)
    Q_PROPERTY(bool scaled READ scaled NOTIFY changed)
    Q_PROPERTY(qreal safeHorizontal READ safeHorizontal NOTIFY safeChanged)
    Q_PROPERTY(qreal safeVertical READ safeVertical NOTIFY safeChanged)

public:
    static constexpr qreal tvSafeHorizontal = 44;
    static constexpr qreal tvSafeVertical = 28;

    explicit TvMetrics(TvScope* scope, QObject* parent = nullptr);
    static TvMetrics* instance();
    static TvMetrics* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    qreal width() const { return m_metrics.width; }
    qreal height() const { return m_metrics.height; }
    qreal scale() const { return m_metrics.scale; }
    qreal devicePixelRatio() const { return m_metrics.devicePixelRatio; }
    bool scaled() const { return m_metrics.scaled; }
    qreal safeHorizontal() const;
    qreal safeVertical() const;
    const TvCanvasMetrics& metrics() const { return m_metrics; }

    Q_INVOKABLE TvCanvasMetrics compute(bool enabled, qreal logicalWidth, qreal maxWidth, qreal maxHeight,
                                        qreal devicePixelRatio, qreal textScale = 1) const;
    Q_INVOKABLE void publish(const TvCanvasMetrics& metrics);

Q_SIGNALS:
    void changed();
    void safeChanged();

private:
    TvScope* m_scope;
    TvCanvasMetrics m_metrics;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::TvCanvasMetrics)
