/*
 * Keeps a sentence of four words and works out which titles of the shown catalogue fit it.
 * choose() derives a new sentence through withChoice() and, when it differs, rebuild() runs the
 * matcher, refills the two item models and emits rebuilt. choices() runs the same matcher once for
 * each word it offers, to count what that word would give. The lists stay unfilled until
 * componentComplete() has run.
 */
#include "ui/layouts/sentence_home_model.h"

#include "state/app_state.h"
#include "ui/shell/shell_data.h"

#include <QVariantMap>
#include <algorithm>

namespace velmora {

namespace {

// A value missing from the table gives N, one past the last index, and not -1.
template <typename T, size_t N>
int indexIn(const std::array<T, N>& values, T value)
{
    return int(std::find(values.begin(), values.end(), value) - values.begin());
}

}  // namespace

MadlibModel::MadlibModel(QObject* parent)
    : QObject(parent), m_matches(new MediaListModel(this)), m_strip(new MediaListModel(this))
{
}

void MadlibModel::componentComplete()
{
    // Set before the call below, because rebuild() returns at once while this is false.
    m_complete = true;
    m_data = ShellData::active();
    if (m_data)
        connect(m_data, &ShellData::changed, this, &MadlibModel::rebuild);
    rebuild();
}

QVariantList MadlibModel::words() const
{
    const auto word = [](const QString& text, bool filled) {
        return QVariantMap{{QStringLiteral("word"), text}, {QStringLiteral("filled"), filled}};
    };
    return {word(madKindWord(m_sentence.kind), true),
            word(madMoodWord(m_sentence.mood), m_sentence.mood != MadMood::any),
            word(madRatingWord(m_sentence.rating), m_sentence.rating != MadRating::any),
            word(madEraWord(m_sentence.era), m_sentence.era != Era::any)};
}

QString MadlibModel::countLine() const
{
    const int n = count();
    if (n < 1)
        return {};
    // One match reads "1 title matches. Best first:", two read "2 titles match. Best first:".
    return QString::number(n) + (n == 1 ? QStringLiteral(" title matches") : QStringLiteral(" titles match"))
           + QStringLiteral(". Best first:");
}

int MadlibModel::choiceCount(int slot) const
{
    switch (slot) {
    case KindSlot: return int(madKinds.size());
    case MoodSlot: return int(madMoods.size());
    case RatingSlot: return int(madRatings.size());
    case EraSlot: return int(madEras.size());
    default: return 0;
    }
}

int MadlibModel::currentChoice(int slot) const
{
    switch (slot) {
    case KindSlot: return indexIn(madKinds, m_sentence.kind);
    case MoodSlot: return indexIn(madMoods, m_sentence.mood);
    case RatingSlot: return indexIn(madRatings, m_sentence.rating);
    case EraSlot: return indexIn(madEras, m_sentence.era);
    default: return -1;
    }
}

MadSentence MadlibModel::withChoice(int slot, int choice) const
{
    // The tables below are indexed without a check, so the range is tested first. An unknown slot
    // has 0 choices and ends here too. The unchanged sentence that comes back makes choose() do
    // nothing.
    if (choice < 0 || choice >= choiceCount(slot))
        return m_sentence;
    switch (slot) {
    case KindSlot: return m_sentence.copyWith(madKinds[choice]);
    case MoodSlot: return m_sentence.copyWith({}, madMoods[choice]);
    case RatingSlot: return m_sentence.copyWith({}, {}, madRatings[choice]);
    case EraSlot: return m_sentence.copyWith({}, {}, {}, madEras[choice]);
    default: return m_sentence;
    }
}

QList<MediaItem> MadlibModel::matchesOf(const MadSentence& sentence) const
{
    if (!m_data)
        return {};
    const AppState& app = m_data->app();
    const CatalogPtr shown = m_data->shown();
    // Live channels and films or series have separate category lookups, so the matcher is handed a
    // function that picks the right one for each item.
    return madlibMatches(sentence, *shown, [&app](const MediaItem& item) {
        return item.kind() == MediaKind::live ? app.liveCategoryName(item) : app.vodCategoryName(item);
    });
}

QVariantList MadlibModel::choices(int slot) const
{
    QVariantList out;
    const int current = currentChoice(slot);
    for (int i = 0; i < choiceCount(slot); ++i) {
        const MadSentence s = withChoice(slot, i);
        // A rating word that can never match the kind is not offered (channels carry no rating), unless it
        // is the current one; the other words keep their counts, so a kind is still shown with its 0.
        if (slot == RatingSlot && i != current && !madRatingFits(s.kind, s.rating))
            continue;
        const int n = int(matchesOf(s).size());
        const QString word = slot == KindSlot     ? madKindWord(s.kind)
                             : slot == MoodSlot   ? madMoodWord(s.mood)
                             : slot == RatingSlot ? madRatingWord(s.rating)
                                                  : madEraWord(s.era);
        // The number is the position in the slot's full table, not in this list. When rating words
        // are skipped the numbers have gaps, and choose() still finds the right word.
        out.append(QVariantMap{{QStringLiteral("choice"), i},
                               {QStringLiteral("word"), word},
                               {QStringLiteral("count"), n},
                               {QStringLiteral("current"), i == current},
                               {QStringLiteral("enabled"), n >= 1 || i == current}});
    }
    return out;
}

void MadlibModel::choose(int slot, int choice)
{
    const MadSentence next = withChoice(slot, choice);
    if (next == m_sentence)
        return;
    m_sentence = next;
    rebuild();
}

void MadlibModel::rebuild()
{
    if (!m_complete)
        return;
    QList<MediaItem> all = matchesOf(m_sentence);
    // The strip takes its first 30 before the full list is moved away on the next line.
    m_strip->updateItems(all.mid(0, stripLimit));
    m_matches->updateItems(std::move(all));
    Q_EMIT rebuilt();
}

}  // namespace velmora
