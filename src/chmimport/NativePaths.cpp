#include "NativePaths.h"

#include "Paths.h"

#include <vector>

QString NormalizeNativePath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return NormalizePath(path);
    const QString text = path.contains(QLatin1String("%20")) ? QString(path).replace(QLatin1String("%20"), QLatin1String(" ")) : path;
    const QStringView rest = QStringView(text).mid(1);
    // Pieces kept so far, each a name with the separator that followed it
    // (the last may have none); ".." takes back the piece before it, and
    // one above the top is lost. A last "." or ".." is a name.
    std::vector<QStringView> kept;
    std::vector<bool> separated;
    qsizetype start = 0;
    while (start <= rest.size()) {
        qsizetype end = start;
        while (end < rest.size() && rest[end] != QLatin1Char('/') && rest[end] != QLatin1Char('\\'))
            ++end;
        const QStringView piece = rest.mid(start, end - start);
        const bool separator = end < rest.size();
        if (separator) {
            if (piece == u"..") {
                if (!kept.empty()) {
                    kept.pop_back();
                    separated.pop_back();
                }
            } else if (!piece.isEmpty() && piece != u".") {
                kept.push_back(piece);
                separated.push_back(true);
            }
        } else if (!piece.isEmpty()) {
            kept.push_back(piece);
            separated.push_back(false);
        }
        start = end + 1;
    }
    QString result;
    result.reserve(text.size());
    result += QLatin1Char('/');
    for (size_t k = 0; k < kept.size(); ++k) {
        result += kept[k];
        if (separated[k])
            result += QLatin1Char('/');
    }
    return result;
}
