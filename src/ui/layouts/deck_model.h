#pragma once

#include "services/curation/deck_builder.h"
#include "ui/kit/media_refs.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QRectF>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace velmora {

class ShellData;

// Where a card of the fanned stack stands: offset n from the top card (−1 is the card passed last), in an
// area of w × h. Cards further back are smaller, shifted right and turned a little; the passed card lies to
// the left, dimmed.
struct DeckPlace {
    QRectF rect;
    double scale = 1;
    double opacity = 1;
    double turns = 0;  // rotation in whole turns
};
DeckPlace deckPlace(int n, double w, double h);

// The deck home's state (QML type DeckModel): the deck of the day, dealt anew when the shown catalogue, the
// day or the generation changes, and the top card's actions. Saving and skipping take effect in the next
// deck; they only move the position on.
class DeckModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Each card: {item, key, name, poster, rating, reason, series}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY dealt)
    Q_PROPERTY(int count READ count NOTIFY dealt)
    Q_PROPERTY(int position READ position NOTIFY moved)
    Q_PROPERTY(bool hasTop READ hasTop NOTIFY moved)
    // The top card, as one entry of `cards` (empty without one).
    Q_PROPERTY(QVariantMap top READ top NOTIFY moved)
    Q_PROPERTY(QString topName READ topName NOTIFY moved)
    Q_PROPERTY(QString topReason READ topReason NOTIFY moved)
    Q_PROPERTY(QString topPlot READ topPlot NOTIFY moved)
    // "Series" or "Movie", then " · ★ " and the rating when there is one.
    Q_PROPERTY(QString topMeta READ topMeta NOTIFY moved)
    // Any skip is stored, also one older than a month.
    Q_PROPERTY(bool hasSkips READ hasSkips NOTIFY stateChanged)
    // Rises whenever the application state notifies (the views' saved marks follow it).
    Q_PROPERTY(int revision READ revision NOTIFY stateChanged)

public:
    explicit DeckModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QVariantList cards() const;
    int count() const { return int(m_deck.size()); }
    int position() const { return m_position; }
    bool hasTop() const { return m_position < m_deck.size(); }
    QVariantMap top() const;
    QString topMeta() const;
    QString topName() const { return hasTop() ? topCard()->item.name() : QString(); }
    QString topReason() const { return hasTop() ? topCard()->reason : QString(); }
    QString topPlot() const { return hasTop() ? topCard()->item.plot().value_or(QString()) : QString(); }
    bool hasSkips() const;
    int revision() const { return m_revision; }
    const QList<DeckCard>& deck() const { return m_deck; }

    // Deals a new deck when the shown catalogue, the generation or the day of the month changed.
    Q_INVOKABLE void ensure();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void save();
    Q_INVOKABLE void play();
    Q_INVOKABLE void details();
    Q_INVOKABLE void newDeck();
    Q_INVOKABLE void forgetSkips();
    // The page's keys: Left skips, Up saves, Down opens the details (only with a top card), the OK keys
    // play. True when the key was handled.
    Q_INVOKABLE bool key(int qtKey);
    // deckPlace for views: {x, y, width, height, scale, opacity, rotation (degrees)}.
    Q_INVOKABLE QVariantMap place(int n, qreal w, qreal h) const;

Q_SIGNALS:
    void dealt();
    void moved();
    void stateChanged();
    // A short message for the page's toast.
    void say(const QString& text);

private:
    struct Stamp {
        const void* catalog = nullptr;
        int generation = 0;
        int day = 0;
        bool operator==(const Stamp&) const = default;
    };
    const DeckCard* topCard() const { return hasTop() ? &m_deck[m_position] : nullptr; }
    void advance();

    QPointer<ShellData> m_data;
    QList<DeckCard> m_deck;
    std::optional<Stamp> m_stamp;
    int m_generation = 0;
    int m_position = 0;
    int m_revision = 0;
};

}  // namespace velmora
