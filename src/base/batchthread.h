#pragma once

#include <QString>

#include <functional>

// Whether the kernel can keep a thread from moving folders (Landlock, Linux
// 5.13 and later, where the kernel was built and booted with it and no
// sandbox forbids it).
struct LandlockSupport {
    int Abi = 0; // Landlock's ABI version; 0 where it cannot be used
    QString Missing; // why not, in words, where Abi is 0
};

// Asks the kernel now, on the calling thread.
LandlockSupport ProbeLandlock();
// The answer for this process, asked once.
const LandlockSupport& Landlock();
// "" where a batch's renames run on a thread the kernel keeps from moving
// folders (as support says); otherwise a sentence that says not, why, and
// what is done instead.
QString RenameGuardNote(const LandlockSupport& support = Landlock());

// Runs work on a thread made for it while the calling thread waits. With
// refuseFolders the thread first forbids itself for good, through Landlock,
// to create, remove or move any folder (ABI 1: making and removing folders
// are handled and granted nowhere, which also refuses every rename of a
// folder and every rename into another folder); work learns whether that
// took. Meanwhile the calling thread runs what work hands back to it with
// CallOnWaitingThread. An exception thrown by work reaches the caller. Where
// no thread can be started, work runs on the calling thread, unrestricted.
void RunOnBatchThread(bool refuseFolders, const std::function<void(bool refused)>& work);

// On a thread of RunOnBatchThread: runs call on the thread that waits for it
// (a window repaints only on its own thread) and returns once it has run.
// Anywhere else: runs it here and now.
void CallOnWaitingThread(const std::function<void()>& call);
