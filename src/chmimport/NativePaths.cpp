#include "NativePaths.h"

#include "Paths.h"

#include <QVarLengthArray>

namespace {

// Whether the path is normal already: no "\\", no "%20", no empty, "." or
// ".." piece. Most joined links are.
bool AlreadyNormal(QStringView path)
{
    const qsizetype n = path.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = path[k];
        if (c == QLatin1Char('\\') || (c == QLatin1Char('%') && path.mid(k, 3) == u"%20"))
            return false;
        if (c != QLatin1Char('/') || k + 1 >= n)
            continue;
        const QChar next = path[k + 1];
        if (next == QLatin1Char('/'))
            return false;
        if (next == QLatin1Char('.')) {
            // "/." or "/.." as a whole piece.
            const qsizetype end = k + 2 < n && path[k + 2] == QLatin1Char('.') ? k + 3 : k + 2;
            if (end >= n || path[end] == QLatin1Char('/') || path[end] == QLatin1Char('\\'))
                return false;
        }
    }
    return true;
}

} // namespace

QString NormalizeNativePath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return NormalizePath(path);
    if (AlreadyNormal(path))
        return path;
    const QString text = path.contains(QLatin1String("%20")) ? QString(path).replace(QLatin1String("%20"), QLatin1String(" ")) : path;
    const QStringView rest = QStringView(text).mid(1);
    // Pieces are written as they come, each a name with the separator that
    // followed it (the last may have none); ".." takes back the piece
    // before it, and one above the top is lost. A last "." or ".." is a name.
    QString result;
    result.reserve(text.size());
    result += QLatin1Char('/');
    QVarLengthArray<qsizetype, 64> starts; // where each kept piece begins
    qsizetype start = 0;
    while (start <= rest.size()) {
        qsizetype end = start;
        while (end < rest.size() && rest[end] != QLatin1Char('/') && rest[end] != QLatin1Char('\\'))
            ++end;
        const QStringView piece = rest.mid(start, end - start);
        const bool separator = end < rest.size();
        if (separator) {
            if (piece == u"..") {
                if (!starts.isEmpty()) {
                    result.truncate(starts.back());
                    starts.removeLast();
                }
            } else if (!piece.isEmpty() && piece != u".") {
                starts.append(result.size());
                result += piece;
                result += QLatin1Char('/');
            }
        } else if (!piece.isEmpty()) {
            starts.append(result.size());
            result += piece;
        }
        start = end + 1;
    }
    return result;
}
