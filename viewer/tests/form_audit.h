#pragma once
// What the report-form tests share: work folders of the examples and of variant designs run
// through the calculation chain, and an audit of the fixed forms their print data name against
// the installed form library (a definition for each, every field sent placed exactly once).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "examples/example_designs.h"
#include "examples/tests/chain_support.h"
#include "viewer/form_library.h"
#include "viewer/page_layout.h"
#include "viewer/page_render.h"

namespace kostra::viewer::testing {

inline const std::filesystem::path kInstalledForms =
    std::filesystem::path(KOSTRA_BIN_DIR) / "forms";

// One example through the chain in a fresh work folder.
inline void run_example(const std::filesystem::path& dir, const std::string& example) {
    example_chain::prepare_work_folder(dir, example);
    example_chain::run_chain(dir);
}

// An example's design changed by `change` (as the pages and dialogs would change it), written as
// the calculation pair of dir and run through the chain. A VUZ_DAT.CST already in dir (options
// changed by the test) is kept; else the installed one is used.
inline void run_variant(const std::filesystem::path& dir, const std::string& example,
                        const std::function<void(design::DesignData&)>& change) {
    namespace fs = std::filesystem;
    const fs::path data = example_chain::kSource / "data";
    for (const auto& e : examples::example_designs()) {
        if (e.name != example) continue;
        auto d = std::make_unique<design::DesignData>();
        design::ResetDesignData(*d);
        e.build(*d, data);
        change(*d);
        const auto written = design::WriteDesignFiles(*d, (dir / "VARIANT").string(), 0);
        ASSERT_TRUE(written.ok()) << written.message;
        fs::rename(dir / "VARIANT.KQD", dir / "VELQJKN.CAL");
        fs::rename(dir / "VARIANT.KVD", dir / "VELQBLK.CAL");
        if (!fs::exists(dir / "VUZ_DAT.CST"))
            fs::copy_file(data / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
        fs::copy_file(data / "sj_keisu", dir / "sj_keisu", fs::copy_options::overwrite_existing);
        example_chain::run_chain(dir);
        return;
    }
    FAIL() << "no example " << example;
}

// A fixed form named by print data: where, and the fields sent with it.
struct FormUse {
    std::string form;  // as the print data name it
    std::string pdt;
    int line = 0;
    std::vector<int> fields;
};

struct FolderUses {
    std::vector<FormUse> forms;  // fixed forms (no file of the name in the folder)
    std::map<std::string, std::string>
        drawings;  // fixed drawings named, with a print data naming it
};

inline FolderUses fixed_uses(const std::filesystem::path& folder) {
    FolderUses out;
    const auto names = list_print_data(folder);
    if (!names) return out;
    auto generated = [&](const std::string& n) {
        std::error_code ec;
        return std::filesystem::exists(folder / std::filesystem::u8path(n), ec);
    };
    for (const std::string& n : *names) {
        const auto read = read_print_data(folder / n);
        const auto* doc = std::get_if<PrintDataDocument>(&read);
        if (!doc) continue;
        for (std::size_t i = 0; i < doc->lines.size(); ++i) {
            const PrintLine& l = doc->lines[i];
            if (!l.drawing.empty() && !generated(l.drawing)) out.drawings.emplace(l.drawing, n);
            const bool form = l.kind == PrintLineKind::Form || l.kind == PrintLineKind::PageForm ||
                              l.kind == PrintLineKind::Heading;
            if (!form || l.form.empty() || generated(l.form)) continue;
            FormUse u{l.form, n, l.line, {}};
            for (std::size_t j = i + 1;
                 j < doc->lines.size() && doc->lines[j].kind == PrintLineKind::Field; ++j) {
                u.fields.push_back(doc->lines[j].number);
            }
            out.forms.push_back(std::move(u));
        }
    }
    return out;
}

// What the viewer finds wrong with the print data of a folder, without laying them out: each
// one read whole, its end, what it lacks, and the generated forms and drawings it names read
// whole and holding what they declare. "<file> n: reason" each; empty when all are sound.
inline std::vector<std::string> report_faults(const std::filesystem::path& folder,
                                              const std::filesystem::path& forms_folder) {
    std::vector<std::string> faults;
    auto add = [&](const PrintReadError& e) {
        faults.push_back(e.file + " " + std::to_string(e.line) + ": " + e.reason);
    };
    const auto names = list_print_data(folder);
    if (!names) return {"the folder cannot be listed"};
    FolderFormSource source(folder, forms_folder);
    for (const std::string& n : *names) {
        const auto read = read_print_data(folder / n);
        const auto* doc = std::get_if<PrintDataDocument>(&read);
        if (!doc) {
            add(std::get<PrintReadError>(read));
            continue;
        }
        if (const auto e = report_fault(n, *doc, source)) add(*e);
        for (const PrintLine& l : doc->lines) {
            if (!l.form.empty()) {
                const auto f = source.form(l.form);
                if (f && std::holds_alternative<PrintReadError>(*f)) {
                    add(std::get<PrintReadError>(*f));
                } else if (const auto* g = f ? std::get_if<GeneratedForm>(&*f) : nullptr) {
                    if (const auto e = generated_form_fault(*g)) add(*e);
                }
            }
            if (!l.drawing.empty()) {
                const auto d = source.drawing(l.drawing);
                if (d && std::holds_alternative<PrintReadError>(*d)) {
                    add(std::get<PrintReadError>(*d));
                } else if (d && std::get<Drawing>(*d).records.empty()) {
                    faults.push_back(l.drawing + ": no records");
                }
            }
        }
    }
    return faults;
}

// The faults of the folder's fixed forms and drawings whose names `mine` accepts: a name without
// a definition or drawing, a field sent and not placed, a field placed twice, a definition that
// does not read. Empty when all is well.
inline std::vector<std::string> audit_fixed_forms(
    const std::filesystem::path& folder, const std::function<bool(const std::string&)>& mine,
    const FormLibrary& library) {
    std::vector<std::string> faults;
    for (const PrintReadError& e : library.errors()) {
        faults.push_back("definition " + e.file + ": " + e.reason);
    }
    const FolderUses uses = fixed_uses(folder);
    std::set<std::string> reported;
    for (const FormUse& u : uses.forms) {
        if (!mine(u.form)) continue;
        const FormDefinition* def = library.find(u.form);
        const std::string where = u.form + " (" + u.pdt + " line " + std::to_string(u.line) + ")";
        if (!def) {
            if (reported.insert(u.form).second) faults.push_back(where + ": no definition");
            continue;
        }
        const auto placed = def->placed();
        for (int f : u.fields) {
            const auto it = placed.find(f);
            const std::string key = u.form + "/" + std::to_string(f);
            if (it == placed.end()) {
                if (reported.insert(key).second) {
                    faults.push_back(where + ": field " + std::to_string(f) + " sent, not placed");
                }
            } else if (it->second > 1 && reported.insert(key).second) {
                faults.push_back(where + ": field " + std::to_string(f) + " placed twice");
            }
        }
    }
    // No sound report reads as damaged.
    if (!folder.empty()) {
        for (std::string& f : report_faults(folder, library.folder())) faults.push_back(f);
    }
    for (const auto& [d, pdt] : uses.drawings) {
        if (!mine(d)) continue;
        const auto read = read_fixed_drawing(library.folder(), d);
        if (!read) {
            faults.push_back(d + " (" + pdt + "): no drawing");
        } else if (const auto* e = std::get_if<PrintReadError>(&*read)) {
            faults.push_back(d + ": " + e->reason);
        }
    }
    return faults;
}

inline std::string joined_faults(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += f + "\n";
    return s;
}

// The pages of one print data laid out with the installed forms.
inline std::vector<Page> laid_out(const std::filesystem::path& folder, const std::string& pdt) {
    FolderFormSource forms(folder, kInstalledForms);
    return layout_file(folder, pdt, forms);
}

// Saves pages as PNGs under the screenshot folder: <stem>_<n>.png.
inline void save_pages(const std::vector<Page>& pages, const std::string& stem,
                       std::size_t most = 4) {
    QDir().mkpath(QStringLiteral(KOSTRA_SCREENSHOT_DIR));
    for (std::size_t i = 0; i < pages.size() && i < most; ++i) {
        page_image(pages[i], 1240)
            .save(QStringLiteral(KOSTRA_SCREENSHOT_DIR "/%1_%2.png")
                      .arg(QString::fromStdString(stem))
                      .arg(i + 1));
    }
}

}  // namespace kostra::viewer::testing
