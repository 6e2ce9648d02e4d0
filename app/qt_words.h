// qt_words.h: the words of Qt's own that a player meets, in the game's language.
#pragma once

#include <QTranslator>

// Translates the command line parser's texts (--help, its options, an option it does not know)
// through the game's table of texts, so that --help speaks one language throughout; every
// other text of Qt is left to Qt.
class QtWords : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};
