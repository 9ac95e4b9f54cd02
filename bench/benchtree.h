// The tree the sub-folder benchmarks rename: kTreeFolders sub-folders
// "sub_000" ... of kTreeFilesPerFolder empty files each, the plain loop that
// renames it and the check of what a run left.
#pragma once

#include "benchtools.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bench {

constexpr int kTreeFolders = 100;
constexpr int kTreeFilesPerFolder = 1000;

inline std::string TreeFolderName(int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "sub_%03d", i);
    return buf;
}

inline void MakeTree(const std::string& root)
{
    for (int f = 0; f < kTreeFolders; ++f) {
        const std::string dir = root + "/" + TreeFolderName(f);
        if (::mkdir(dir.c_str(), 0755) != 0)
            Fail("mkdir " + dir);
        for (int i = 0; i < kTreeFilesPerFolder; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/photo_%04d.jpg", i);
            const int fd = ::open((dir + name).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
            if (fd < 0)
                Fail("create " + dir + name);
            ::close(fd);
        }
    }
}

// The plain rename loop on one thread: every sub-folder listed, its names
// sorted and each file renamed with the prefix, relative to the opened
// folder.
inline void TreeRenameLoop(const std::string& root, const std::string& prefix)
{
    for (int f = 0; f < kTreeFolders; ++f) {
        const std::string dir = root + "/" + TreeFolderName(f);
        DIR* d = ::opendir(dir.c_str());
        if (!d)
            Fail("opendir " + dir);
        std::vector<std::string> names;
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                names.emplace_back(e->d_name);
        std::sort(names.begin(), names.end());
        const int dfd = ::dirfd(d);
        for (const std::string& n : names)
            if (::renameat2(dfd, n.c_str(), dfd, (prefix + n).c_str(), RENAME_NOREPLACE) != 0)
                Fail("renameat2 " + n);
        ::closedir(d);
    }
}

// Every file of every sub-folder now starts with expected.
inline void CheckTreePrefix(const std::string& root, const std::string& expected)
{
    for (int f = 0; f < kTreeFolders; ++f) {
        const std::string dir = root + "/" + TreeFolderName(f);
        DIR* d = ::opendir(dir.c_str());
        if (!d)
            Fail("opendir " + dir);
        int count = 0;
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            ++count;
            if (std::strncmp(e->d_name, expected.c_str(), expected.size()) != 0)
                Fail(std::string("unexpected name ") + e->d_name);
        }
        ::closedir(d);
        if (count != kTreeFilesPerFolder)
            Fail("file count in " + dir);
    }
}

} // namespace bench
