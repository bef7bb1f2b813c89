#include "services/playback/play_options.h"

#include "l10n/l10n.h"
#include "services/metadata/detail_logic.h"

namespace velmora {

const QList<PlayLanguage>& playLanguages()
{
    static const QList<PlayLanguage> table{
        {QString(), QStringLiteral("Automatic")},
        {QStringLiteral("en,eng"), QStringLiteral("English")},
        {QStringLiteral("es,spa"), QStringLiteral("Spanish")},
        {QStringLiteral("fr,fre,fra"), QStringLiteral("French")},
        {QStringLiteral("de,ger,deu"), QStringLiteral("German")},
        {QStringLiteral("pt,por"), QStringLiteral("Portuguese")},
        {QStringLiteral("it,ita"), QStringLiteral("Italian")},
        {QStringLiteral("nl,dut,nld"), QStringLiteral("Dutch")},
        {QStringLiteral("pl,pol"), QStringLiteral("Polish")},
        {QStringLiteral("tr,tur"), QStringLiteral("Turkish")},
        {QStringLiteral("ru,rus"), QStringLiteral("Russian")},
        {QStringLiteral("ar,ara"), QStringLiteral("Arabic")},
        {QStringLiteral("hi,hin"), QStringLiteral("Hindi")},
    };
    return table;
}

const QList<double>& playSpeeds()
{
    static const QList<double> speeds{0.75, 1.0, 1.25, 1.5, 2.0};
    return speeds;
}

QString speedText(double speed)
{
    QString text = QString::number(speed, 'g', 6);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

PlayOptions::PlayOptions(MediaItem item, std::optional<std::chrono::milliseconds> resumeAt, QList<MediaItem> copies,
                         double settingSpeed)
    : m_item(std::move(item)),
      m_resumeAt(resumeAt),
      m_copies(std::move(copies)),
      m_settingSpeed(settingSpeed),
      m_fromResume(resumeAt.has_value())
{
}

QList<PlayOptions::Chip> PlayOptions::startChips() const
{
    if (!m_resumeAt)
        return {};
    return {{QStringLiteral("Resume ") + clock(*m_resumeAt), m_fromResume},
            {tr(QStringLiteral("From the beginning")), !m_fromResume}};
}

QList<PlayOptions::Chip> PlayOptions::copyChips() const
{
    if (m_copies.isEmpty())
        return {};
    QList<Chip> chips;
    for (int i = 0; i <= m_copies.size(); ++i) {
        const MediaItem& copy = i == 0 ? m_item : m_copies[i - 1];
        const std::optional<QString> tag = qualityTagOf(copy.name());
        const QString label = tag ? *tag : tr(i == 0 ? QStringLiteral("This one") : QStringLiteral("Other copy"));
        chips.append({label, i == m_copyIndex});
    }
    return chips;
}

namespace {

// The language rows after the leading chips; `chosen` is a row of the table.
QList<PlayOptions::Chip> languageChips(QList<PlayOptions::Chip> chips, std::optional<int> chosen)
{
    const QList<PlayLanguage>& table = playLanguages();
    for (int row = 1; row < table.size(); ++row)
        chips.append({table[row].label, chosen == row});
    return chips;
}

}  // namespace

QList<PlayOptions::Chip> PlayOptions::audioChips() const
{
    return languageChips({{tr(QStringLiteral("As in Settings")), !m_audio}}, m_audio);
}

QList<PlayOptions::Chip> PlayOptions::subtitleChips() const
{
    return languageChips({{tr(QStringLiteral("As in Settings")), !m_subtitles},
                          {tr(QStringLiteral("Off")), m_subtitles == 0}},
                         m_subtitles);
}

QList<PlayOptions::Chip> PlayOptions::speedChips() const
{
    QList<Chip> chips{{QStringLiteral("As in Settings (") + speedText(m_settingSpeed) + QStringLiteral("×)"), !m_speed}};
    for (int i = 0; i < playSpeeds().size(); ++i)
        chips.append({speedText(playSpeeds()[i]) + QStringLiteral("×"), m_speed == i});
    return chips;
}

void PlayOptions::chooseStart(int index)
{
    if (m_resumeAt && (index == 0 || index == 1))
        m_fromResume = index == 0;
}

void PlayOptions::chooseCopy(int index)
{
    if (index >= 0 && index <= m_copies.size())
        m_copyIndex = index;
}

void PlayOptions::chooseAudio(int index)
{
    // Chip 0 is "As in Settings"; chip i is row i of the table.
    if (index == 0)
        m_audio.reset();
    else if (index > 0 && index < playLanguages().size())
        m_audio = index;
}

void PlayOptions::chooseSubtitles(int index)
{
    // Chip 0 "As in Settings", chip 1 "Off", chip i + 1 row i of the table.
    if (index == 0)
        m_subtitles.reset();
    else if (index == 1)
        m_subtitles = 0;
    else if (index > 1 && index <= playLanguages().size())
        m_subtitles = index - 1;
}

void PlayOptions::chooseSpeed(int index)
{
    if (index == 0)
        m_speed.reset();
    else if (index > 0 && index <= playSpeeds().size())
        m_speed = index - 1;
}

bool PlayOptions::willResume() const { return m_fromResume && m_resumeAt && m_copyIndex == 0; }

QString PlayOptions::mainLabel() const { return tr(willResume() ? QStringLiteral("Resume") : QStringLiteral("Play")); }

PlayRequest PlayOptions::request() const
{
    PlayRequest r;
    r.item = chosenItem();
    if (willResume())
        r.resumeAt = m_resumeAt;
    if (m_audio)
        r.choices.audioLang = playLanguages()[*m_audio].codes;
    if (m_subtitles) {
        r.choices.subsOn = *m_subtitles != 0;
        if (*m_subtitles != 0)
            r.choices.subLang = playLanguages()[*m_subtitles].codes;
    }
    if (m_speed)
        r.choices.speed = playSpeeds()[*m_speed];
    return r;
}

}  // namespace velmora
