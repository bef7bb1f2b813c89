#pragma once

#include "services/curation/sentence_matcher.h"
#include "ui/kit/media_refs.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

namespace velmora {

class ShellData;

// The sentence game's home (QML type MadlibModel): the sentence of four words, the titles of the shown
// catalogue that fit it and, for a word's picker, how many would fit with each choice. The sentence lives only
// as long as this object and starts as "movie, anything, any rating, any year"; the matches are worked out
// again whenever the application state notifies.
class MadlibModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The four word slots in sentence order (kind, mood, rating, era): maps of word and filled (the kind
    // always; the others once they hold something other than "any").
    Q_PROPERTY(QVariantList words READ words NOTIFY rebuilt)
    Q_PROPERTY(int count READ count NOTIFY rebuilt)
    // "45 titles match. Best first:"; empty when nothing matches.
    Q_PROPERTY(QString countLine READ countLine NOTIFY rebuilt)
    // Every match (the zapping queue of a channel opened from the strip) and the first ones, for the strip.
    Q_PROPERTY(velmora::MediaListModel* matches READ matches CONSTANT)
    Q_PROPERTY(velmora::MediaListModel* strip READ strip CONSTANT)

public:
    enum Slot { KindSlot, MoodSlot, RatingSlot, EraSlot };
    Q_ENUM(Slot)
    static constexpr int stripLimit = 30;

    explicit MadlibModel(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    const MadSentence& sentence() const { return m_sentence; }
    QVariantList words() const;
    int count() const { return m_matches->count(); }
    QString countLine() const;
    MediaListModel* matches() const { return m_matches; }
    MediaListModel* strip() const { return m_strip; }

    // The choices of a slot that can match the sentence's kind, in order: maps of choice (its number for
    // `choose`), word, count (the matches the sentence would have with it), current and enabled (a count of
    // at least one, or the current choice).
    Q_INVOKABLE QVariantList choices(int slot) const;
    // Puts a slot's choice (its number among all the slot's choices) into the sentence.
    Q_INVOKABLE void choose(int slot, int choice);

    void rebuild();

Q_SIGNALS:
    void rebuilt();

private:
    MadSentence withChoice(int slot, int choice) const;
    int choiceCount(int slot) const;
    int currentChoice(int slot) const;
    QList<MediaItem> matchesOf(const MadSentence& sentence) const;

    QPointer<ShellData> m_data;
    bool m_complete = false;
    MadSentence m_sentence;
    MediaListModel* m_matches;
    MediaListModel* m_strip;
};

}  // namespace velmora
