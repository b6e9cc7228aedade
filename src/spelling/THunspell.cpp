/*
 * Wraps a Hunspell engine so callers pass and receive QString, while the engine sees bytes in the
 * dictionary's declared encoding. Open loads the pair, maps that encoding to an ICU converter
 * name, and keeps it only when ICU can open it; every later encode and decode opens its own
 * converter from that name. Open also records which scripts the dictionary's letters belong to,
 * and Spell and Covers leave words in other scripts unjudged. Without an engine, Spell answers
 * true and Suggest returns nothing.
 */
#include "THunspell.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <hunspell.hxx>
#include <unicode/ucnv.h>

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's name for the encodings Hunspell dictionaries declare.
QString converterName(const QString& encoding)
{
    QString name = encoding.trimmed();
    if (name.isEmpty())
        return QStringLiteral("ISO-8859-1"); // Hunspell's own default
    // A "microsoft-" prefix is dropped and the rest is handed on: "microsoft-cp1251" becomes
    // "cp1251".
    if (name.startsWith(QLatin1String("microsoft-"), Qt::CaseInsensitive))
        name = name.mid(10);
    if (name.compare(QLatin1String("TIS620-2533"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TIS-620");
    if (name.compare(QLatin1String("ISCII-DEVANAGARI"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ISCII,version=0");
    return name;
}

Converter openConverter(const QString& name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.toLatin1().constData(), &status));
    if (U_FAILURE(status))
        return {};
    // A character the encoding lacks is a failure, never a substitute.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Decoding replaces bytes it cannot read, so decode still returns text for a malformed
    // suggestion.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    return converter;
}

bool scriptCounts(char32_t ch)
{
    // Only letters of a definite script count; digits, marks, and Common, Inherited or Unknown
    // letters are ignored.
    if (!QChar::isLetter(ch))
        return false;
    const QChar::Script script = QChar::script(ch);
    return script != QChar::Script_Common && script != QChar::Script_Inherited && script != QChar::Script_Unknown;
}

} // namespace

THunspell::THunspell() = default;
THunspell::~THunspell() = default;

bool THunspell::Open(const QString& affFile, const QString& dicFile, QString* error)
{
    for (const QString& file : {affFile, dicFile}) {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable()) {
            if (error)
                *error = QStringLiteral("The dictionary file \"%1\" does not exist or cannot be read.").arg(file);
            return false;
        }
    }
    auto engine = std::make_unique<Hunspell>(QFile::encodeName(affFile).constData(),
                                             QFile::encodeName(dicFile).constData());
    const QString encoding = QString::fromStdString(engine->get_dict_encoding());
    const QString name = converterName(encoding);
    if (!openConverter(name)) {
        if (error)
            *error = QStringLiteral("The dictionary \"%1\" is in the encoding \"%2\", which this system cannot convert.")
                         .arg(affFile, encoding);
        return false;
    }
    // The engine replaces the current one only after the encoding check, so a failed Open keeps
    // the dictionary already open.
    m_engine = std::move(engine);
    m_encoding = encoding;
    m_converterName = name;
    readAlphabet(affFile, dicFile);
    return true;
}

bool THunspell::encode(const QString& text, std::string& bytes) const
{
    // A converter is opened for each call rather than kept, so const calls share no converter
    // state.
    Converter converter = openConverter(m_converterName);
    if (!converter)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // This is a preflight with no buffer: ICU returns the byte count with U_BUFFER_OVERFLOW_ERROR.
    // A character the encoding lacks fails here through the stop callback.
    const int32_t needed = ucnv_fromUChars(converter.get(), nullptr, 0, reinterpret_cast<const UChar*>(text.utf16()),
                                           int32_t(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return false;
    bytes.assign(size_t(needed), '\0');
    status = U_ZERO_ERROR;
    ucnv_fromUChars(converter.get(), bytes.data(), needed, reinterpret_cast<const UChar*>(text.utf16()),
                    int32_t(text.size()), &status);
    // The terminating zero has no room: the string warning is expected.
    return !U_FAILURE(status);
}

QString THunspell::decode(const std::string& bytes) const
{
    Converter converter = openConverter(m_converterName);
    if (!converter)
        return QString::fromStdString(bytes);
    // There is room for two UTF-16 units per byte plus one for a terminating zero, so 3 bytes give
    // 7 units; the string is then cut to the length ICU reports.
    QString text(qsizetype(bytes.size()) * 2 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                                         bytes.data(), int32_t(bytes.size()), &status);
    // On failure the bytes are read as UTF-8.
    if (U_FAILURE(status))
        return QString::fromStdString(bytes);
    text.truncate(length);
    return text;
}

// The scripts of the dictionary's letters: from the letters its suggestions
// try ("TRY"), else from the first words of its list.
void THunspell::readAlphabet(const QString& affFile, const QString& dicFile)
{
    m_scripts.clear();
    QSet<int> scripts;
    auto addLetters = [&](const QByteArray& bytes) {
        const QString text = decode(bytes.toStdString());
        for (char32_t ch : text.toUcs4())
            if (scriptCounts(ch))
                scripts.insert(int(QChar::script(ch)));
    };
    QFile aff(affFile);
    if (aff.open(QIODevice::ReadOnly)) {
        while (!aff.atEnd()) {
            const QByteArray line = aff.readLine().trimmed();
            // Only the text after "TRY" and its space or tab is decoded, trimmed.
            if (line.startsWith("TRY ") || line.startsWith("TRY\t"))
                addLetters(line.mid(4).trimmed());
        }
    }
    if (scripts.isEmpty()) {
        QFile dic(dicFile);
        if (dic.open(QIODevice::ReadOnly)) {
            dic.readLine(); // the word count
            // At most 1000 entries are read, each up to its '/', after which the line lists affix
            // flags.
            for (int n = 0; n < 1000 && !dic.atEnd(); ++n) {
                const QByteArray line = dic.readLine();
                addLetters(line.left(line.indexOf('/')));
            }
        }
    }
    m_scripts = QList<int>(scripts.begin(), scripts.end());
}

bool THunspell::inAlphabet(const QString& word) const
{
    // When no scripts were recorded, every word is in the alphabet. Otherwise one letter of
    // another script is enough to exclude a word: with only Latin recorded, a Cyrillic word is
    // out.
    if (!m_scripts.isEmpty()) {
        for (char32_t ch : word.toUcs4())
            if (scriptCounts(ch) && !m_scripts.contains(int(QChar::script(ch))))
                return false;
    }
    return true;
}

bool THunspell::Covers(const QString& word) const
{
    std::string bytes;
    return m_engine && inAlphabet(word) && encode(word, bytes);
}

bool THunspell::Spell(const QString& word) const
{
    // Converted once: a word the dictionary does not cover is not judged.
    std::string bytes;
    // Any of these failures counts as correct, so a word the dictionary cannot judge is never
    // reported.
    if (!m_engine || !inAlphabet(word) || !encode(word, bytes))
        return true;
    return m_engine->spell(bytes);
}

QStringList THunspell::Suggest(const QString& word) const
{
    QStringList suggestions;
    std::string bytes;
    // Suggestions skip the alphabet check; a word that cannot be encoded gets an empty list.
    if (!m_engine || !encode(word, bytes))
        return suggestions;
    for (const std::string& suggestion : m_engine->suggest(bytes))
        suggestions << decode(suggestion);
    return suggestions;
}
