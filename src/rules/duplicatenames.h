#pragma once

#include "base/filestore.h"

#include <QString>

#include <vector>

// "Number new names that come out the same": of the files that want one
// name, the first (in the order given) gets it and each later one gets
// " (2)", " (3)", ... before the name's extension; a name a file of the
// folder keeps (one not renamed, or one listed but not given) counts as
// given already, as does a name the folder holds that the store did not
// list. A numbered name never has more than NAME_MAX bytes: its base name
// gives up whole characters at its end instead. Names in a folder that
// ignores case are compared without it.
//
// files[i] wants names[i], which is numbered in place where it must be;
// keeps[i] (when given) says that file i keeps its name whatever names[i]
// says (the rule could not name it). A name that cannot be a file name
// (empty, with "/", too long) is left as it is and its file counted as
// keeping its name. Returns how many names were numbered.
qint64 NumberDuplicateNames(const FileStore& store, const std::vector<FileId>& files, std::vector<QString>& names,
    const std::vector<bool>& keeps = {});

// name with " (number)" before its extension, its base name shortened by
// whole characters where the whole would take more than NAME_MAX bytes;
// "" when even an empty base name would not fit.
QString NumberedName(const QString& name, qint64 number);
