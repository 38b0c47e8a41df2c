#pragma once
#include <QCoreApplication>
#include <memory>

// A resource shared by the benchmarks of a run (a database, a connection), made on first use and
// destroyed with the application object, while Qt's own globals (the SQL connection registry among
// them) are still alive. A function-local static would be destroyed after them and crash at exit.
template <typename T> T& runResource() {
    static std::unique_ptr<T> resource;
    if (!resource) {
        resource = std::make_unique<T>();
        qAddPostRoutine([] { resource.reset(); });
    }
    return *resource;
}
