#pragma once

#include "models/source.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace velmora {

// The pairing page's form and pages: what a phone's browser is served and what its post turns into. Pure
// functions; the server in pairing_server.h does the talking.

// The longest source name a phone may send; a longer one is cut.
inline constexpr qsizetype kPairedNameMaxLength = 64;

// The fields of a posted form, read as the page means them.
struct PairingForm {
    QString pin;   // trimmed
    QString url;   // trimmed
    QString user;  // trimmed
    QString pass;  // as sent
    QString name;  // trimmed
    bool m3u = false;  // the type field is exactly "m3u"; anything else is an Xtream login
};

// Parses an application/x-www-form-urlencoded body: pairs separated by "&", "+" read as a blank, percent escapes
// decoded, invalid UTF-8 replaced, a later pair replacing an earlier one of the same name, a name without "="
// taking the empty value. None when a "%" is not followed by two hexadecimal digits.
std::optional<QHash<QString, QString>> parseFormBody(const QByteArray& body);

PairingForm readPairingForm(const QHash<QString, QString>& fields);

// A name as a phone sent it, made safe to show and store: control and line-breaking characters removed, blanks
// trimmed, at most kPairedNameMaxLength characters, "My Provider" when nothing is left.
QString cleanPairedName(const QString& name);

// `name`, or, when a saved source already has it, the first of "name (2)", "name (3)", ... that none has: a
// source from a phone never replaces one that is saved.
QString uniqueSourceName(const QString& name, const QStringList& taken);

// The source a form describes (the PIN is not looked at), or the error line for the form page. A full Xtream
// link fills an empty user and password; the address needs http or https and a host.
std::variant<Source, QString> sourceFromForm(const PairingForm& form);

// The pages. Each is a whole English HTML document; none echoes what the user typed.
QByteArray pairingPage(const QString& title, const QString& bodyMarkup);
QByteArray pairingFormPage(const QString& error = {});

}  // namespace velmora
