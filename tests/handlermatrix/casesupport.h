#pragma once

// What both case programs of the handler matrix share: reading the case from the command line,
// reporting a failure, and the hostile actions that do not depend on the run.

#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace matrix {

inline int fail(const char *What)
{
    std::fprintf(stderr, "case failed: %s\n", What);
    return 1;
}

inline int indexOf(const char *Name, const char *const *Names, int Count)
{
    for (int i = 0; i < Count; ++i)
        if (std::strcmp(Name, Names[i]) == 0)
            return i;
    return -1;
}

// A modal dialog of the application's own over the running one, closed after a moment.
inline void openNestedModalDialog()
{
    QMessageBox box(QMessageBox::Information, "Nested", "A modal dialog", QMessageBox::Ok);
    QTimer::singleShot(50, &box, [&box] { box.accept(); });
    box.exec();
}

// An event loop of the handler's own, left after a moment.
inline void spinNestedEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace matrix
