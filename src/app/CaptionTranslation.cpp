/*
 * Chooses the caption language from the locale environment variables and installs the matching Qt
 * translation. Only English is ever loaded; Chinese or an undecided locale gives an empty
 * language, so no translator is installed and the captions stay as built in.
 */
#include "CaptionTranslation.h"

#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

namespace {

enum class Choice { English, Chinese, Undecided };

Choice choiceOf(const QString& locale)
{
    if (locale.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
        return Choice::English;
    if (locale.startsWith(QLatin1String("zh"), Qt::CaseInsensitive))
        return Choice::Chinese;
    return Choice::Undecided;
}

} // namespace

QString CaptionLanguage(const QProcessEnvironment& environment)
{
    const QString english = QStringLiteral("en");
    // LANGUAGE is a colon-separated list in order of preference; the first English or Chinese
    // entry decides and others are skipped: "de:en_US:zh" gives "en".
    for (const QString& entry : environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'))) {
        switch (choiceOf(entry)) {
        case Choice::English:
            return english;
        case Choice::Chinese:
            return {};
        case Choice::Undecided:
            break;
        }
    }
    // Otherwise the first non-empty of these variables decides alone: English gives "en", anything
    // else, such as "fr_FR.UTF-8", gives empty.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = environment.value(QLatin1String(variable));
        if (!locale.isEmpty())
            return choiceOf(locale) == Choice::English ? english : QString();
    }
    return {};
}

QString CaptionTranslationFile(const QString& language)
{
    return ProgramDataFolder() + QStringLiteral("/translations/quorix_") + language + QStringLiteral(".qm");
}

bool InstallCaptionTranslation(QCoreApplication& app, const QProcessEnvironment& environment)
{
    const QString language = CaptionLanguage(environment);
    if (language.isEmpty())
        return false;
    // The translator is owned by the application; when the file fails to load it is deleted here
    // instead.
    auto* translator = new QTranslator(&app);
    if (!translator->load(CaptionTranslationFile(language))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
