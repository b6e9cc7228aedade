#pragma once

#include <QProcessEnvironment>
#include <QString>

class QCoreApplication;

// The captions are written in Chinese; an English translation is built
// beside the programs ("translations/quorix_en.qm" in the data folder).

// "en" when the environment asks for English, else empty (the captions as
// written). LANGUAGE's list is read first, its first English or Chinese entry
// deciding; then the message locale (LC_ALL, LC_MESSAGES, LANG).
QString CaptionLanguage(const QProcessEnvironment& environment);

// Installs the translation the environment asks for into `app`. False when
// none is asked for or its file cannot be loaded (the captions stay Chinese).
bool InstallCaptionTranslation(QCoreApplication& app,
                               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The translation file of `language` in the program's data folder.
QString CaptionTranslationFile(const QString& language);
