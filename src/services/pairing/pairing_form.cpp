/*
 * Turns the bytes a browser posts into a source to save, and builds the HTML pages sent back. A
 * body goes through parseFormBody for raw fields, readPairingForm for typed ones and
 * sourceFromForm for the finished source or an error line, which pairingFormPage can show above a
 * fresh form. The field names and the action in that page's markup must agree with what
 * readPairingForm and the server look for. cleanPairedName is applied on the way, while
 * uniqueSourceName is left to a caller that knows the saved names.
 */
#include "services/pairing/pairing_form.h"

#include "platform/text.h"
#include "services/provider/provider_url.h"
#include "services/provider/source_address.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace velmora {

namespace {

// Characters that would break a line, hide text or turn its direction when the name is shown.
bool droppedFromName(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        return c != 0x200D;  // the zero-width joiner holds emoji together
    default:
        return false;
    }
}

const QString kDefaultName = QStringLiteral("My Provider");

}  // namespace

std::optional<QHash<QString, QString>> parseFormBody(const QByteArray& body)
{
    // Qt reads a stray "%" as text; in a form it is a broken escape.
    static const QRegularExpression brokenEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    QString text = QString::fromUtf8(body);
    // Checked on the raw text, before decoding: 50% is refused, while 50%25 passes and reads as
    // 50%.
    if (text.contains(brokenEscape))
        return std::nullopt;
    // A form writes a blank as "+" (a plus itself comes escaped), which a query does not.
    text.replace(u'+', QStringLiteral("%20"));
    QHash<QString, QString> fields;
    // Pairs are split before their escapes are decoded, so %26 and %3D inside a value stay part of
    // it, and a%2Bb+c reads as "a+b c".
    for (const auto& [name, value] : QUrlQuery(text).queryItems(QUrl::FullyDecoded))
        fields.insert(name, value);
    return fields;
}

PairingForm readPairingForm(const QHash<QString, QString>& fields)
{
    PairingForm form;
    form.pin = trimText(fields.value(QStringLiteral("pin")));
    form.url = trimText(fields.value(QStringLiteral("url")));
    form.user = trimText(fields.value(QStringLiteral("user")));
    // Blanks at either end may belong to the password, so it is not trimmed.
    form.pass = fields.value(QStringLiteral("pass"));
    form.name = trimText(fields.value(QStringLiteral("name")));
    form.m3u = fields.value(QStringLiteral("type")) == QStringLiteral("m3u");
    return form;
}

QString cleanPairedName(const QString& name)
{
    QString kept;
    kept.reserve(name.size());
    // Goes by whole code points rather than UTF-16 units, so that the category of a character
    // outside the basic plane is looked up correctly.
    for (const char32_t c : name.toUcs4())
        if (!droppedFromName(c))
            kept.append(QString::fromUcs4(&c, 1));
    // Trimmed after the removal, which can expose blanks at the ends, and again after the cut,
    // which can end on one.
    kept = trimText(kept);
    if (kept.size() > kPairedNameMaxLength) {
        // The limit counts UTF-16 units: an emoji whose two halves sit at index 63 and 64 is left
        // out whole, and 63 units remain.
        qsizetype cut = kPairedNameMaxLength;
        if (kept.at(cut - 1).isHighSurrogate())
            --cut;  // never half a character
        kept = trimText(QStringView(kept).left(cut));
    }
    return kept.isEmpty() ? kDefaultName : kept;
}

QString uniqueSourceName(const QString& name, const QStringList& taken)
{
    if (!taken.contains(name))
        return name;
    // Ends because the list is finite: with "Home" and "Home (2)" taken, the result is "Home (3)".
    for (int n = 2;; ++n) {
        const QString candidate = name + QStringLiteral(" (") + QString::number(n) + u')';
        if (!taken.contains(candidate))
            return candidate;
    }
}

std::variant<Source, QString> sourceFromForm(const PairingForm& form)
{
    QString address = form.url;
    QString user = form.user;
    QString pass = form.pass;
    if (!form.m3u) {
        // The link's base replaces the address in any case, but a user or password typed in the
        // form wins over the one in the link.
        if (const auto login = parseProviderLink(address)) {
            address = login->base;
            if (user.isEmpty())
                user = login->username;
            if (pass.isEmpty())
                pass = login->password;
        }
    }
    // Done after the link is parsed and before the check below: a bare host:8080 gets http, while
    // an address that names a scheme keeps it.
    if (!address.isEmpty() && !address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));

    // StrictMode makes a malformed address invalid instead of letting Qt repair it.
    if (!isFetchable(QUrl(address, QUrl::StrictMode)))
        return unusableAddressText();

    if (!form.m3u && (user.isEmpty() || pass.isEmpty()))
        return QStringLiteral("Xtream needs a username and password (or paste the full get.php link).");

    Source source;
    source.name = cleanPairedName(form.name);
    source.type = form.m3u ? SourceType::m3u : SourceType::xtream;
    source.url = address;
    if (!form.m3u) {
        source.user = user;
        source.pass = pass;
    }
    return source;
}

// ------------------------------------------------------------------ pages

QByteArray pairingPage(const QString& title, const QString& bodyMarkup)
{
    static const QString style = QStringLiteral(
        ":root{color-scheme:dark}"
        "*{box-sizing:border-box}"
        "body{margin:0;background:#0b0b12;color:#f2f2f7;font:16px system-ui,-apple-system,'Segoe UI',Roboto,"
        "sans-serif}"
        "main{max-width:460px;margin:0 auto;padding:28px 20px 40px}"
        "h1{color:#ff3d71;letter-spacing:.3em;font-size:18px;margin:0 0 18px}"
        "h2{font-size:24px;margin:0 0 20px}"
        "label{display:block;color:#8c8ca1;font-size:13px;margin:16px 0 6px}"
        "input,select{width:100%;padding:12px;border:0;border-radius:10px;background:#1f1f2e;color:#f2f2f7;"
        "font-size:16px}"
        "button{width:100%;margin-top:24px;padding:14px;border:0;border-radius:12px;background:#ff3d71;"
        "color:#0b0b12;font-weight:700;font-size:17px}"
        ".bad{color:#ff3d71}"
        ".ok{color:#7be495;font-size:20px}"
        ".note{color:#8c8ca1;font-size:13px;margin-top:24px}");
    // The title is escaped here, in both places it appears; the body goes in as it is, so callers
    // must escape any text they put in it.
    const QString page = QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                                        "<title>Velmora: ")
        + title.toHtmlEscaped() + QStringLiteral("</title><style>") + style
        + QStringLiteral("</style></head><body><main><h1>VELMORA</h1><h2>") + title.toHtmlEscaped()
        + QStringLiteral("</h2>") + bodyMarkup + QStringLiteral("</main></body></html>");
    return page.toUtf8();
}

QByteArray pairingFormPage(const QString& error)
{
    QString body;
    if (!error.isEmpty())
        body += QStringLiteral("<p class=\"bad\">") + error.toHtmlEscaped() + QStringLiteral("</p>");
    // Four characters fit the PINs the server draws, 1000 to 9999. Earlier input is not filled in
    // again, so after an error the user enters everything anew.
    body += QStringLiteral(
        "<form method=\"post\" action=\"/add\" autocomplete=\"off\">"
        "<label for=\"pin\">PIN shown on your TV</label>"
        "<input id=\"pin\" name=\"pin\" inputmode=\"numeric\" pattern=\"[0-9]*\" maxlength=\"4\" required autofocus>"
        "<label for=\"type\">Type</label>"
        "<select id=\"type\" name=\"type\">"
        "<option value=\"xtream\" selected>Xtream Codes</option>"
        "<option value=\"m3u\">M3U playlist link</option>"
        "</select>"
        "<label for=\"name\">Name</label>"
        "<input id=\"name\" name=\"name\" value=\"My Provider\">"
        "<label for=\"url\">Server or playlist address</label>"
        "<input id=\"url\" name=\"url\" type=\"text\" inputmode=\"url\" autocapitalize=\"off\" "
        "placeholder=\"http://host:port\" required>"
        "<label for=\"user\">Username (Xtream)</label>"
        "<input id=\"user\" name=\"user\" autocapitalize=\"off\">"
        "<label for=\"pass\">Password (Xtream)</label>"
        "<input id=\"pass\" name=\"pass\" type=\"password\" autocapitalize=\"off\">"
        "<button type=\"submit\">Send to TV</button>"
        "</form>"
        // Plain HTTP: the login is readable to anyone who can watch this network.
        "<p class=\"note\">This page talks only to your TV over your home network. Nothing goes to the internet. "
        "It is not encrypted, so send your login only over a network you trust.</p>");
    return pairingPage(QStringLiteral("Add your provider"), body);
}

}  // namespace velmora
