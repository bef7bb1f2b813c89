#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTranslator>
#include <atomic>
#include <memory>

namespace velmora {

Q_LOGGING_CATEGORY(lcL10n, "velmora.l10n")

namespace {

// Index into AppLanguage::all(); an atomic so that tr() may be called from worker threads while the UI
// thread switches the language.
std::atomic<int> g_current{0};

// The installed table of the current language; only touched by use() on the thread of the application.
std::unique_ptr<QTranslator> g_translator;

int indexOf(const QString& code)
{
    const auto& languages = AppLanguage::all();
    for (int i = 0; i < languages.size(); ++i) {
        if (languages[i].code == code)
            return i;
    }
    return -1;
}

}  // namespace

const QList<AppLanguage>& AppLanguage::all()
{
    static const QList<AppLanguage> languages{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt"), QStringLiteral("Português")},
    };
    return languages;
}

QString AppLanguage::resolve(const QString& setting)
{
    return resolve(setting, QLocale::system());
}

QString AppLanguage::resolve(const QString& setting, const QLocale& system)
{
    QString code = setting;
    if (setting == QLatin1String("system")) {
        // QLocale maps deprecated codes ("iw", "in", "no", ...) to their current language when it parses
        // them, so the code read back is already the current form.
        code = QLocale::languageToCode(system.language(), QLocale::ISO639Part1);
    }
    return indexOf(code) >= 0 ? code : QStringLiteral("en");
}

L10n* L10n::instance()
{
    // Lives for the whole run, like the language it reports, and belongs to the application's thread so
    // that views can connect to it directly.
    static L10n* notifier = [] {
        auto* n = new L10n;
        if (auto* app = QCoreApplication::instance())
            n->moveToThread(app->thread());
        return n;
    }();
    return notifier;
}

QString L10n::current()
{
    return AppLanguage::all().at(g_current.load(std::memory_order_acquire)).code;
}

bool L10n::use(const QString& setting)
{
    return use(setting, QLocale::system());
}

bool L10n::use(const QString& setting, const QLocale& system)
{
    const QString code = AppLanguage::resolve(setting, system);
    const int index = indexOf(code);
    if (index == g_current.load(std::memory_order_acquire))
        return false;

    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator.get());
        g_translator.reset();
    }
    if (code != QLatin1String("en")) {
        auto translator = std::make_unique<QTranslator>();
        const QString file = QStringLiteral(":/i18n/velmora_%1.qm").arg(code);
        if (!translator->load(file)) {
            // A missing table leaves the texts English; the language still counts as chosen.
            qCWarning(lcL10n) << "translation table not found:" << file;
        } else if (!QCoreApplication::installTranslator(translator.get())) {
            qCWarning(lcL10n) << "translation table could not be installed (no application object)";
        } else {
            g_translator = std::move(translator);
        }
    }
    g_current.store(index, std::memory_order_release);
    Q_EMIT instance()->languageChanged();
    return true;
}

QLocale L10n::locale()
{
    return QLocale(QLocale::codeToLanguage(current()), QLocale::AnyTerritory);
}

QString tr(const QString& text)
{
    if (g_current.load(std::memory_order_acquire) == 0)
        return text;
    return QCoreApplication::translate(L10n::context, text.toUtf8().constData());
}

QString trf(const QString& text, const QList<std::pair<QString, QVariant>>& values)
{
    QString result = tr(text);
    for (const auto& [name, value] : values)
        result.replace(QString(QLatin1Char('{') + name + QLatin1Char('}')), value.toString());
    return result;
}

}  // namespace velmora
