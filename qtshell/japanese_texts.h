#pragma once
// The texts of Qt's own dialogs that Qt's Japanese catalogue (qtbase_ja) leaves in English: the
// print dialog's double-sided options and page list, the printer properties' advanced tab, the
// file dialogs' folder and drive types. Installed after Qt's catalogue, it answers only these.
#include <QTranslator>

namespace kostra::ui {

class JapaneseSupplement : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source_text,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace kostra::ui
