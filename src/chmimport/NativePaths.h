#pragma once

#include <QString>

// NormalizePath for a native absolute path ("/..."), in one pass without
// lists: the distiller joins every link of every page to its folder.
// Anything else is handed to NormalizePath.
QString NormalizeNativePath(const QString& path);
