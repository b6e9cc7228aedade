/*
 * Maps each HTML Help compiler choice to the name it is stored and typed under and to its
 * translatable caption, all from the one Choices table. Lookups by choice fall back to the table's
 * first row, and lookups by name ignore case and answer nothing for an unknown name. A project's
 * empty stored name reads as the default, and storing the default writes an empty name.
 */
#include "HTMLHelpCompilers.h"

#include <QCoreApplication>

#include <array>

namespace {

struct Choice {
    const char* name;
    EHTMLHelpCompiler choice;
    const char* caption;
};
const std::array<Choice, 2> Choices = {{
    {"chmcmd", EHTMLHelpCompiler::Chmcmd, "chmcmd (Free Pascal)"},
    {"native", EHTMLHelpCompiler::Native, QT_TRANSLATE_NOOP("HTMLHelpCompilers", "Quorix 内置编译器")},
}};

const Choice& entry(EHTMLHelpCompiler choice)
{
    for (const Choice& c : Choices)
        if (c.choice == choice)
            return c;
    return Choices.front();
}

} // namespace

std::optional<EHTMLHelpCompiler> HTMLHelpCompilerNamed(const QString& name)
{
    for (const Choice& c : Choices)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.choice;
    return std::nullopt;
}

QString HTMLHelpCompilerName(EHTMLHelpCompiler choice)
{
    return QLatin1String(entry(choice).name);
}

QList<EHTMLHelpCompiler> HTMLHelpCompilerChoices()
{
    QList<EHTMLHelpCompiler> choices;
    for (const Choice& c : Choices)
        choices.insert(c.choice == DefaultHTMLHelpCompiler ? 0 : choices.size(), c.choice);
    return choices;
}

QStringList HTMLHelpCompilerNames()
{
    QStringList names;
    for (EHTMLHelpCompiler choice : HTMLHelpCompilerChoices())
        names.append(HTMLHelpCompilerName(choice));
    return names;
}

QString HTMLHelpCompilerCaption(EHTMLHelpCompiler choice)
{
    return QCoreApplication::translate("HTMLHelpCompilers", entry(choice).caption);
}

EHTMLHelpCompiler HTMLHelpCompilerOfProject(const QString& storedName)
{
    return HTMLHelpCompilerNamed(storedName.trimmed()).value_or(DefaultHTMLHelpCompiler);
}

QString HTMLHelpCompilerStoredName(EHTMLHelpCompiler choice)
{
    return choice == DefaultHTMLHelpCompiler ? QString() : HTMLHelpCompilerName(choice);
}
