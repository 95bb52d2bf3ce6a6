// A shared library opened when a program first needs it, rather than linked: linked, it
// and the libraries it needs would be loaded by every run (libcups for printing, HarfBuzz's
// subsetter for CFF fonts in PDFs).
#pragma once

#include <dlfcn.h>

#include <utility>

namespace quorvel {

/// Opens a library with its names kept its own (RTLD_LOCAL: what it brings, a shared
/// FreeType say, does not meet the program's), and finds its functions.
class DynamicLibrary {
public:
    explicit DynamicLibrary(const char* Name) : Handle_(::dlopen(Name, RTLD_NOW | RTLD_LOCAL)) {}
    ~DynamicLibrary() {
        if (Handle_) ::dlclose(Handle_);
    }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    /// Sets Pointer to the function named Symbol, nullptr when there is none.
    template <typename Function>
    void Find(Function*& Pointer, const char* Symbol) {
        Pointer = Handle_ ? reinterpret_cast<Function*>(::dlsym(Handle_, Symbol)) : nullptr;
        Complete_ = Complete_ && Pointer != nullptr;
    }

    /// The library's handle, kept loaded for good, when it opened and every function was
    /// found; else nullptr, and it is closed.
    void* Keep() {
        if (!Complete_) return nullptr;
        return std::exchange(Handle_, nullptr);
    }

private:
    void* Handle_;
    bool Complete_ = true;
};

}  // namespace quorvel
