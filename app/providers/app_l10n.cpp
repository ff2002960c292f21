/*
 * Keeps the interface language current. A change in LocaleProvider or in the replaced system list
 * runs resolve, which picks a language and, only if it differs from the last one, swaps the
 * toolkit's translators and emits changed. The label lookups take the language as an argument and
 * leave this state alone.
 */
#include "providers/app_l10n.h"

#include "platform/qml_singleton.h"
#include "l10n/quiz_label_localizations.h"
#include "providers/locale_provider.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {
// No value means QLocale is asked; a list that is set but empty still counts as a replacement.
std::optional<QStringList> &systemOverride()
{
    static std::optional<QStringList> languages;
    return languages;
}
} // namespace

AppL10n::AppL10n()
{
    connect(LocaleProvider::instance(), &LocaleProvider::changed, this, &AppL10n::resolve);
    resolve();
    // resolve returns early when the result is the initial "de", so without this call a German
    // start would load no toolkit texts.
    installToolkitTranslations();
}

AppL10n *AppL10n::instance()
{
    return &AppSingleton<AppL10n>::instance();
}

AppL10n *AppL10n::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(instance());
}

void AppL10n::setSystemLanguagesOverride(std::optional<QStringList> languages)
{
    systemOverride() = std::move(languages);
    // The list is stored first, so if this call creates the object, its constructor already
    // resolves with the new list.
    instance()->resolve();
}

void AppL10n::resolve()
{
    const QStringList system = systemOverride().value_or(QLocale::system().uiLanguages());
    const QString language = resolveAppLanguage(LocaleProvider::instance()->locale(), system);
    if (language == m_language)
        return;
    m_language = language;
    installToolkitTranslations();
    Q_EMIT changed();
}

void AppL10n::installToolkitTranslations()
{
    // The toolkit's own texts (dialog buttons and the like) follow the same language.
    if (!QCoreApplication::instance())
        return;
    for (auto &translator : m_toolkit)
        QCoreApplication::removeTranslator(translator.get());
    m_toolkit.clear();
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase", "qtdeclarative"}) {
        auto translator = std::make_unique<QTranslator>();
        // For "es" this looks for "qtbase_es"; a catalogue that does not load is dropped and the
        // other is still tried.
        if (translator->load(QString::fromLatin1(catalogue) + u'_' + m_language, dir)) {
            // The application takes no ownership, so m_toolkit must keep the translator alive
            // while it is installed.
            QCoreApplication::installTranslator(translator.get());
            m_toolkit.push_back(std::move(translator));
        }
    }
}

QString AppL10n::choose(const QString &language, const QString &de, const QString &en, const QString &es) const
{
    return chooseText(language, {de, en, es});
}

QString AppL10n::examLabel(const QString &language, const QString &value) const
{
    return QuizLabelLocalizations::quizExamLabel(language, value);
}

QString AppL10n::categoryLabel(const QString &language, const QString &value) const
{
    return QuizLabelLocalizations::quizCategoryLabel(language, value);
}

QString AppL10n::subcategoryLabel(const QString &language, const QString &value) const
{
    return QuizLabelLocalizations::quizSubcategoryLabel(language, value);
}
