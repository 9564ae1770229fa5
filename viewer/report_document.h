#pragma once
// The reports of a work folder as one document: the print data in the order a design report is
// read, the document's page numbers, and the PDF file written whole or not at all.
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "viewer/page_layout.h"

namespace kostra::viewer {

// The print data in reading order: the input check list, the study-conditions figure, the
// division drawings; then per tide level and load case (tide level outer, as the judgement
// table) the chain's pages: wall weight, earth pressure, sliding, overturning, ground reaction,
// bearing capacity and its eccentric studies, toe pressure, shear, pull-out, internal stress;
// then the load summary and the stability summary; any other print data last, by name.
std::vector<std::string> reading_order(std::vector<std::string> names);

// Adds to each page its number in the whole document, "- n -" centred at the foot under the
// report's own "n / N".
void number_document_pages(std::vector<Page>& pages);

// The design's title: the condition file's title of the first print data that carries one.
std::string design_title(const std::filesystem::path& folder,
                         const std::vector<std::string>& names);

// Why a PDF target cannot be written before anything is laid out: a FIFO, a device or a folder
// under the name, a write-protected file. Empty when it may be written.
std::string pdf_target_problem(const std::filesystem::path& target);

// Writes the pages into one A4 PDF with the title and the system's name as creator: into a
// temporary file beside the target, renamed over it only when whole (a link is written through
// to its file). Empty on success, else "<path>: <reason>".
std::string save_pdf(const std::vector<Page>& pages, const std::filesystem::path& target,
                     const QString& title);

// The message of a PDF that could not be written: its first line, then "<path>: <reason>".
QString pdf_failure_text(const std::string& problem);

}  // namespace kostra::viewer
