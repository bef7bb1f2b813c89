#pragma once

#include "services/library/channel_filter.h"
#include "services/library/languages.h"
#include "services/library/vod_filter.h"
#include "state/app_state.h"
#include "platform/model_builder.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <memory>

namespace velmora {

class Timer;

// What the filter bar of the channel lists reads off the shared filter: the count of criteria, whether the
// filter does anything, and the Filters chip's texts.
struct ChannelFilterLook {
    int count = 0;
    bool active = false;
    QString chipLabel;       // "Filters · 2", or "Filters" in the current language
    QString accessibleName;  // "Filters, 2 on", or "Filters"

    static ChannelFilterLook of(const ChannelFilter& filter);
    static ChannelFilterLook of(const VodFilter& filter);
    static ChannelFilterLook of(int count, bool active);
};

// The set with the text taken out when present, put in when absent; the given set is left as it was.
QSet<QString> toggled(const QSet<QString>& set, const QString& text);

// The bar above every channel list (ChannelFilterBar.qml lays it out): typing sets the shared filter's text
// 200 ms after the last keystroke, the voice button at once, the clear button empties the whole filter. With a
// page key ("movie", "series", "anime") it works the same on that page's film and series filter instead
// (VodFilterBar.qml).
class ChannelFilterBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
    // Empty: the shared channel filter; else the film and series filter of this page.
    Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY appChanged)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    // What the field shows: the filter's text, except while typed text waits for its turn.
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)

public:
    static constexpr int kDebounceMs = 200;

    explicit ChannelFilterBarModel(QObject* parent = nullptr);
    ~ChannelFilterBarModel() override;

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    const QString& pageKey() const { return m_pageKey; }
    void setPageKey(const QString& key);
    int count() const { return look().count; }
    bool active() const { return look().active; }
    QString chipLabel() const { return look().chipLabel; }
    QString accessibleName() const { return look().accessibleName; }
    const QString& fieldText() const { return m_fieldText; }
    bool pending() const;

    // The field's text changed by the user.
    Q_INVOKABLE void typed(const QString& text);
    // Text the voice button recognised.
    Q_INVOKABLE void voice(const QString& text);
    // "Clear filters": the default filter.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void appChanged();
    void changed();
    void fieldTextChanged();

private:
    ChannelFilterLook look() const;
    void follow();
    QString filterText() const;
    void setFilterText(const QString& text);

    QPointer<AppState> m_app;
    QString m_pageKey;
    QMetaObject::Connection m_watch;
    std::unique_ptr<Timer> m_debounce;
    QString m_fieldText;
};

// The countries and languages the channel filter sheet offers, with their channel counts, most first.
struct ChannelChoices {
    QList<CountryCount> countries;
    QList<LanguageCount> languages;
};

// Counts the choices of the shown catalogue's channels; safe on any thread (it reads only the catalogue).
ChannelChoices channelChoicesOf(const CatalogPtr& shown);

// The filter sheet of the channel lists (ChannelFilterSheet.qml): every choice replaces the shared filter at
// once. Options are lists of {label, selected, code} maps. The countries and languages take a pass over every
// channel: they are counted only while the sheet is open, on a worker for a large catalogue, once per
// catalogue; until they arrive the sheet shows the ones it had (none at first).
class ChannelFilterSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QVariantList qualities READ qualities NOTIFY changed)
    Q_PROPERTY(QVariantList countries READ countries NOTIFY changed)
    Q_PROPERTY(QVariantList languages READ languages NOTIFY changed)
    Q_PROPERTY(QVariantList showOnly READ showOnly NOTIFY changed)
    Q_PROPERTY(QVariantList orders READ orders NOTIFY changed)

public:
    // The sheet offers at most this many countries and languages.
    static constexpr int kMaxChoices = 24;

    explicit ChannelFilterSheetModel(QObject* parent = nullptr);

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    bool active() const;
    QVariantList qualities() const;
    // "All" first, then the countries of the shown channels, most channels first; empty when none is found.
    QVariantList countries() const;
    QVariantList languages() const;
    QVariantList showOnly() const;
    QVariantList orders() const;

    Q_INVOKABLE void chooseQuality(int index);
    // An empty code is "All".
    Q_INVOKABLE void chooseCountry(const QString& code);
    Q_INVOKABLE void chooseLanguage(const QString& code);
    // 0: favourites only, 1: with TV guide only.
    Q_INVOKABLE void chooseShowOnly(int index);
    Q_INVOKABLE void chooseOrder(int index);
    Q_INVOKABLE void clearAll();

Q_SIGNALS:
    void appChanged();
    void openChanged();
    void changed();

private:
    ChannelFilter filter() const;
    void set(const ChannelFilter& filter);
    void follow();
    // Counts the choices of the shown catalogue unless they are counted (or being counted) already.
    void count();

    QPointer<AppState> m_app;
    QMetaObject::Connection m_watch;
    bool m_open = false;
    ChannelChoices m_choices;
    // The catalogue the choices were last asked for; not kept alive by the sheet.
    std::weak_ptr<const Catalog> m_countedFor;
    ModelBuilder m_builder{this};
};

// The filter sheet of the film, series and anime pages (VodFilterSheet.qml): every choice replaces the page's
// filter at once. Options are lists of {label, selected, code} maps.
class VodFilterSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::AppState* app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY appChanged)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QVariantList ratings READ ratings NOTIFY changed)
    Q_PROPERTY(QVariantList eras READ eras NOTIFY changed)
    Q_PROPERTY(QVariantList languages READ languages NOTIFY changed)
    Q_PROPERTY(QVariantList showOnly READ showOnly NOTIFY changed)
    Q_PROPERTY(QVariantList orders READ orders NOTIFY changed)

public:
    static constexpr int kMaxChoices = 24;

    explicit VodFilterSheetModel(QObject* parent = nullptr);

    AppState* app() const { return m_app; }
    void setApp(AppState* app);
    const QString& pageKey() const { return m_pageKey; }
    void setPageKey(const QString& key);
    bool active() const { return filter().active(); }
    QVariantList ratings() const;
    QVariantList eras() const;
    // "All" first, then the languages of the page's titles, most titles first; empty when none is found.
    QVariantList languages() const;
    QVariantList showOnly() const;
    QVariantList orders() const;

    Q_INVOKABLE void chooseRating(int index);
    Q_INVOKABLE void chooseEra(int index);
    // An empty code is "All".
    Q_INVOKABLE void chooseLanguage(const QString& code);
    // 0: favourites only, 1: not watched yet.
    Q_INVOKABLE void chooseShowOnly(int index);
    Q_INVOKABLE void chooseOrder(int index);
    Q_INVOKABLE void clearAll();

Q_SIGNALS:
    void appChanged();
    void changed();

private:
    VodFilter filter() const;
    void set(const VodFilter& filter);

    QPointer<AppState> m_app;
    QMetaObject::Connection m_watch;
    QString m_pageKey = QStringLiteral("movie");
};

}  // namespace velmora
