/*
 * Wraps zbar's C scanner, or supplies stubs when QUORVEL_HAVE_ZBAR is not defined, so callers link
 * either way. The stub decoder's result looks like a failed read, and HaveZbar tells the two
 * apart.
 */
#include "ZbarDecode.h"

#ifdef QUORVEL_HAVE_ZBAR
#include <zbar.h>
#endif

namespace quorvel::test {

#ifdef QUORVEL_HAVE_ZBAR

bool HaveZbar() { return true; }

ZbarDecoded ZbarDecodeLuminance(const unsigned char* Pixels, int Width, int Height) {
    using namespace zbar;  // C++ sees zbar's C interface in this namespace
    zbar_image_scanner_t* Scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(Scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* Image = zbar_image_create();
    zbar_image_set_format(Image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(Image, static_cast<unsigned>(Width), static_cast<unsigned>(Height));
    // Pixels must hold Width * Height bytes with no row padding; the null cleanup handler leaves
    // the buffer with the caller.
    zbar_image_set_data(Image, Pixels, static_cast<unsigned long>(Width) * static_cast<unsigned long>(Height), nullptr);
    ZbarDecoded Out;
    if (zbar_scan_image(Scanner, Image) > 0) {
        const zbar_symbol_t* Symbol = zbar_image_first_symbol(Image);
        Out.Found = true;
        Out.Type = zbar_get_symbol_name(zbar_symbol_get_type(Symbol));
        Out.Data.assign(zbar_symbol_get_data(Symbol), zbar_symbol_get_data_length(Symbol));
        Out.Gs1 = (zbar_symbol_get_modifiers(Symbol) & (1U << ZBAR_MOD_GS1)) != 0;
        // Starts at the first symbol again, so Symbols also holds the one already copied to Type
        // and Data.
        for (; Symbol; Symbol = zbar_symbol_next(Symbol))
            Out.Symbols.push_back(std::string(zbar_get_symbol_name(zbar_symbol_get_type(Symbol))) + ':' +
                                  std::string(zbar_symbol_get_data(Symbol), zbar_symbol_get_data_length(Symbol)));
    }
    // The symbols belong to the image, so their strings are copied into Out before this.
    zbar_image_destroy(Image);
    zbar_image_scanner_destroy(Scanner);
    return Out;
}

#else

bool HaveZbar() { return false; }

ZbarDecoded ZbarDecodeLuminance(const unsigned char*, int, int) { return {}; }

#endif

}  // namespace quorvel::test
