#pragma once
// One-way import of a design kept in the older file set: name.WNT (conditions), name.WNR
// (wall-body blocks), name.WNP (study points) and name.TZO (hand-over to the deep-mixing
// design). The older files are read, never written.
#include <filesystem>

#include "frontend/data/design_files.h"

namespace kostra::design {

// Imports path + ".WNT", ".WNR", ".WNP" and ".TZO" into a store that starts from the
// ResetDesignData defaults (the working fields of d are kept) and replaces d only when the whole
// import succeeded; a failure leaves d as it was and returns the message naming the file.
FileStatus ImportOldDesignFiles(DesignData& d, const std::filesystem::path& path);

// The four files of the older set, under the names found on disk.
struct OldFileSet {
    std::filesystem::path wnt, wnr, wnp, tzo;
};

// As ImportOldDesignFiles, from the given names.
FileStatus ImportOldFileSet(DesignData& d, const OldFileSet& files);

}  // namespace kostra::design
