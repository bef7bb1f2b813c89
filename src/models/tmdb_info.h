#pragma once

#include <QString>
#include <QStringList>
#include <QList>
#include <optional>

namespace velmora {

// Technical facts of a film's file as the provider reports them.
struct TechInfo {
    std::optional<QString> videoCodec;
    std::optional<QString> audioCodec;
    std::optional<QString> container;
    std::optional<QString> audioLanguage;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> audioChannels;
    std::optional<int> bitrate;  // kbit/s

    std::optional<QString> channels() const;
    std::optional<QString> resolution() const;

    friend bool operator==(const TechInfo&, const TechInfo&) = default;
};

// A cast member of a title.
struct Person {
    QString name;
    std::optional<QString> character;
    std::optional<QString> photo;

    friend bool operator==(const Person&, const Person&) = default;
};

// The metadata of a film or series, merged from TMDB and the provider.
struct TmdbInfo {
    std::optional<QString> overview;
    std::optional<double> voteAverage;
    std::optional<QString> year;
    std::optional<QString> backdrop;
    std::optional<QString> poster;
    std::optional<int> runtime;
    QStringList castNames;
    std::optional<QString> trailerKey;
    QList<Person> people;
    QStringList genres;
    QStringList directors;
    QStringList countries;
    std::optional<QString> certification;
    std::optional<QString> status;
    std::optional<QString> network;
    std::optional<QString> tagline;
    std::optional<int> seasonCount;
    std::optional<int> episodeCount;
    std::optional<TechInfo> tech;

    friend bool operator==(const TmdbInfo&, const TmdbInfo&) = default;
};

}  // namespace velmora
