#pragma once

#include <QString>

namespace deze::platform {

// A system library opened when a feature first needs it rather than at start, so that what few
// users touch (HEIF pictures, packages, sound) costs no memory or start-up time until then. It
// stays loaded for the rest of the run.
class SharedLibrary {
public:
    // `soname`: the file name the build was made against, with its ABI number.
    explicit SharedLibrary(const char* soname);

    // False when the library cannot be opened, with error() telling why.
    bool open();
    // Points `function` at the library's symbol `name`; false (and error()) when it has none.
    template<typename Function> bool resolve(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }
    QString error() const { return error_; }

private:
    void* symbol(const char* name);

    const char* soname_;
    void* handle_ = nullptr;
    QString error_;
};

// Tells once that a library a feature needs could not be loaded.
void warnLibraryMissing(const char* soname, const QString& error);

// A library's calls, loaded on the first use from any thread and kept: `Calls` is a struct of
// function pointers that `resolve(library, calls)` fills, false when a symbol is missing. Null
// when the library or one of its symbols is missing (told once).
template<typename Calls, typename Resolve> const Calls* loadCalls(const char* soname, Resolve resolve)
{
    static const Calls* const loaded = [&]() -> const Calls* {
        static Calls calls;
        SharedLibrary library(soname);
        if (library.open() && resolve(library, calls))
            return &calls;
        warnLibraryMissing(soname, library.error());
        return nullptr;
    }();
    return loaded;
}

} // namespace deze::platform

// For a list of a library's function names, LIST(X) calling X(name) for each, so that each name
// is written once: `struct Calls` with a pointer of the function's own type per name, and
// `const Calls* function()`, which loads the library `soname` on its first call.
#define DEZE_LIBRARY_CALL(name) decltype(&::name) name = nullptr;
#define DEZE_RESOLVE_LIBRARY_CALL(name) &&library.resolve(calls.name, #name)
#define DEZE_LIBRARY_CALLS(Calls, LIST)                                                                      \
    struct Calls {                                                                                           \
        LIST(DEZE_LIBRARY_CALL)                                                                              \
    }
#define DEZE_LIBRARY_LOADER(Calls, function, soname, LIST)                                                   \
    const Calls* function()                                                                                  \
    {                                                                                                        \
        return ::deze::platform::loadCalls<Calls>(                                                           \
            soname, [](::deze::platform::SharedLibrary& library, Calls& calls) {                             \
                return true LIST(DEZE_RESOLVE_LIBRARY_CALL);                                                 \
            });                                                                                              \
    }
