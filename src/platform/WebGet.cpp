/*
 * Finds the network module next to the running code, loads it once for the process, and separately
 * judges whether an address is protected.
 */
#include "platform/WebGet.h"

#include "platform/SharedLibrary.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace deze::platform {

namespace {

// Beside the program's own libraries: build/lib for build/bin/deze and for the tests' library,
// Contents/lib in the bundle the installer copies whole.
QByteArray modulePath(QString* error)
{
    // The address of webGet itself leads to the file this code is linked into, be it the program
    // or a library, so the path does not depend on the working directory.
    Dl_info self {};
    if (::dladdr(reinterpret_cast<void*>(&webGet), &self) == 0 || self.dli_fname == nullptr) {
        if (error)
            *error = u"the program's own file could not be found"_s;
        return {};
    }
    const QFileInfo object(QString::fromLocal8Bit(self.dli_fname));
    return QFile::encodeName(object.absolutePath() + u"/../lib/libdeze-web.so"_s);
}

} // namespace

WebGet* webGet(QString* error)
{
    // Static like the result: the load runs only once, so a failed one is not tried again and
    // later callers get the same reason from here.
    static QString failure;
    static WebGet* const loaded = []() -> WebGet* {
        const QByteArray path = modulePath(&failure);
        if (path.isEmpty())
            return nullptr;
        SharedLibrary module(path.constData());
        decltype(&::deze_web_get) make = nullptr;
        // `make` may be called, and its result kept, after `module` goes out of scope, because
        // SharedLibrary does not close its handle.
        if (module.open() && module.resolve(make, "deze_web_get"))
            return make();
        failure = module.error();
        qWarning().noquote() << "the network module could not be loaded:" << failure;
        return nullptr;
    }();
    if (!loaded && error)
        *error = failure;
    return loaded;
}

bool isProtectedWebAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QByteArray host = url.host().toLatin1();
    in_addr v4 {};
    if (::inet_pton(AF_INET, host.constData(), &v4) == 1)
        return ntohl(v4.s_addr) == INADDR_LOOPBACK;
    in6_addr v6 {};
    if (::inet_pton(AF_INET6, host.constData(), &v6) == 1)
        return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

} // namespace deze::platform
