#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace velmora {

// An Xtream login recognised inside a playlist link ("get.php?username=…&password=…").
struct ProviderLogin {
    QString base;  // scheme://host[:port], no path, no trailing slash
    QString username;
    QString password;

    friend bool operator==(const ProviderLogin&, const ProviderLogin&) = default;
};

// Recognises an http(s) playlist link that carries an Xtream login; none for anything else.
std::optional<ProviderLogin> parseProviderLink(const QString& link);

// Cuts every link in a text down to scheme, host and port ("/…" stands for the rest): for logs and errors.
QString redactUrls(const QString& text);

// Masks user names, passwords, keys and tokens that a text carries as query values.
QString redactSecrets(const QString& text);

// One plain English sentence for a failed provider request.
QString friendlyError(const QString& errorText);
QString friendlyError(const std::exception& error);
// The sentence for a caught failure of any type.
QString friendlyError(std::exception_ptr failure);

struct PlayerErrorAdvice {
    QString message;
    bool suggestSoftwareDecoder = false;
};

// The message for a playback failure and whether switching to software decoding is worth suggesting.
PlayerErrorAdvice friendlyPlayerError(const QString& playerErrorText);

}  // namespace velmora
