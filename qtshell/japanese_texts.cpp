#include "qtshell/japanese_texts.h"

#include <cstring>

namespace kostra::ui {
namespace {

struct Text {
    const char* context;
    const char* source;
    const char* japanese;
};

// Context and source text as Qt 6 asks for them.
constexpr Text kTexts[] = {
    // The print dialog's options tab and its page list.
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "しない"},
    {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
    {"QPrintSettingsOutput", "Pages", "ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "ページまたは範囲をカンマで区切って指定します。範囲は 2 つの番号をハイフンでつなぎます。"
     "例: 3,5-7,9 で 3、5、6、7、9 ページを印刷します。"},
    // The printer properties.
    {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "いくつかのオプションが矛盾しています。修正してください。"},
    // The file dialogs' type column.
    {"QAbstractFileIconProvider", "Folder", "フォルダ"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
};

}  // namespace

QString JapaneseSupplement::translate(const char* context, const char* source_text,
                                      const char* /*disambiguation*/, int /*n*/) const {
    if (!context || !source_text) return {};
    for (const Text& t : kTexts) {
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, source_text) == 0) {
            return QString::fromUtf8(t.japanese);
        }
    }
    return {};
}

}  // namespace kostra::ui
