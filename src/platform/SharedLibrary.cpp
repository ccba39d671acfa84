/*
 * Wraps dlopen and dlsym and keeps the text of the latest failure for error(); open() has to
 * succeed before a symbol can be found.
 */
#include "platform/SharedLibrary.h"

#include <QDebug>

#include <dlfcn.h>

namespace deze::platform {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname)
{ }

bool SharedLibrary::open()
{
    // Never closed: its functions stay in use for the rest of the run.
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        error_ = QString::fromLocal8Bit(::dlerror());
    return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name)
{
    // Without a handle no lookup is made: glibc takes a null one as RTLD_DEFAULT and would search
    // the whole process.
    void* found = handle_ ? ::dlsym(handle_, name) : nullptr;
    if (!found)
        error_ = QStringLiteral("%1 has no %2").arg(QString::fromLatin1(soname_), QString::fromLatin1(name));
    return found;
}

void warnLibraryMissing(const char* soname, const QString& error)
{
    qWarning().noquote() << "the system library" << soname << "could not be loaded:" << error;
}

} // namespace deze::platform
