/*
 * Cuts a font down to a set of glyphs with HarfBuzz's subsetter, called through pointers that are
 * filled from the shared library at first use. HarfBuzzSubset wraps the font's bytes in a blob and
 * a face, describes in a subset input what to keep and drop, and copies the resulting font out.
 * CffSubset adds a check that the CFF table came through. Failure at a checked step gives an empty
 * optional.
 */
#include "CffSubset.h"

#include <hb-subset.h>

#include <memory>

#include "DynamicLibrary.h"
#include "TrueTypeSubset.h"

namespace quorvel {

namespace {

// decltype takes just each function's type from the header, so nothing is linked, yet calls
// through the pointers are still type-checked.
struct HarfBuzzSubsetter {
    decltype(&::hb_blob_create) BlobCreate = nullptr;
    decltype(&::hb_blob_get_data) BlobData = nullptr;
    decltype(&::hb_blob_destroy) BlobDestroy = nullptr;
    decltype(&::hb_face_create) FaceCreate = nullptr;
    decltype(&::hb_face_reference_blob) FaceBlob = nullptr;
    decltype(&::hb_face_destroy) FaceDestroy = nullptr;
    decltype(&::hb_set_add) SetAdd = nullptr;
    decltype(&::hb_subset_input_create_or_fail) InputCreate = nullptr;
    decltype(&::hb_subset_input_glyph_set) InputGlyphs = nullptr;
    decltype(&::hb_subset_input_set) InputSet = nullptr;
    decltype(&::hb_subset_input_set_flags) InputFlags = nullptr;
    decltype(&::hb_subset_input_destroy) InputDestroy = nullptr;
    decltype(&::hb_subset_or_fail) Subset = nullptr;

    // Loaded once; nullptr when the library or one of its functions is missing.
    static const HarfBuzzSubsetter* Loaded() {
        // A local static is set up once even when threads arrive together. A failed load is
        // remembered too and not tried again.
        static const std::optional<HarfBuzzSubsetter> Library = Load();
        return Library ? &*Library : nullptr;
    }

private:
    static std::optional<HarfBuzzSubsetter> Load() {
        HarfBuzzSubsetter Library;
        DynamicLibrary HarfBuzz("libharfbuzz-subset.so.0");
        HarfBuzz.Find(Library.BlobCreate, "hb_blob_create");
        HarfBuzz.Find(Library.BlobData, "hb_blob_get_data");
        HarfBuzz.Find(Library.BlobDestroy, "hb_blob_destroy");
        HarfBuzz.Find(Library.FaceCreate, "hb_face_create");
        HarfBuzz.Find(Library.FaceBlob, "hb_face_reference_blob");
        HarfBuzz.Find(Library.FaceDestroy, "hb_face_destroy");
        HarfBuzz.Find(Library.SetAdd, "hb_set_add");
        HarfBuzz.Find(Library.InputCreate, "hb_subset_input_create_or_fail");
        HarfBuzz.Find(Library.InputGlyphs, "hb_subset_input_glyph_set");
        HarfBuzz.Find(Library.InputSet, "hb_subset_input_set");
        HarfBuzz.Find(Library.InputFlags, "hb_subset_input_set_flags");
        HarfBuzz.Find(Library.InputDestroy, "hb_subset_input_destroy");
        HarfBuzz.Find(Library.Subset, "hb_subset_or_fail");
        // One function not found makes Keep refuse, and HarfBuzz closes the library on leaving. On
        // success Keep takes the handle away from it; otherwise the pointers would dangle after
        // the return.
        if (!HarfBuzz.Keep()) return std::nullopt;
        return Library;
    }
};

// The release function travels with the object as a pointer, because it is known only at run time.
// A null object is not released.
template <typename Object>
using Owned = std::unique_ptr<Object, void (*)(Object*)>;

}  // namespace

bool CanCutCffFonts() { return HarfBuzzSubsetter::Loaded() != nullptr; }

std::optional<std::string> HarfBuzzSubset(std::string_view File, int Index, const std::set<unsigned>& Glyphs) {
    const HarfBuzzSubsetter* Hb = HarfBuzzSubsetter::Loaded();
    if (!Hb || Index < 0 || File.size() > 0x7FFFFFFF) return std::nullopt;
    // READONLY lets HarfBuzz use File's bytes in place, so they must outlive Blob and Face, which
    // both end with this call.
    const Owned<hb_blob_t> Blob(Hb->BlobCreate(File.data(), static_cast<unsigned>(File.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr),
                                Hb->BlobDestroy);
    const Owned<hb_face_t> Face(Hb->FaceCreate(Blob.get(), static_cast<unsigned>(Index)), Hb->FaceDestroy);
    const Owned<hb_subset_input_t> Input(Hb->InputCreate(), Hb->InputDestroy);
    if (!Input) return std::nullopt;
    // The set belongs to Input, so it is not released here.
    hb_set_t* Kept = Hb->InputGlyphs(Input.get());
    Hb->SetAdd(Kept, 0);
    for (const unsigned Glyph : Glyphs) Hb->SetAdd(Kept, Glyph);
    // The glyphs drawn are all there is to keep: no others reached through the layout
    // tables, which a PDF reader does not read.
    hb_set_t* Dropped = Hb->InputSet(Input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t Table : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'), HB_TAG('B', 'A', 'S', 'E'),
                                 HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H')})
        Hb->SetAdd(Dropped, Table);
    // Without this flag the kept glyphs would be renumbered, and text that uses the old numbers
    // would show other glyphs.
    Hb->InputFlags(Input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    const Owned<hb_face_t> Cut(Hb->Subset(Face.get(), Input.get()), Hb->FaceDestroy);
    if (!Cut) return std::nullopt;
    const Owned<hb_blob_t> Bytes(Hb->FaceBlob(Cut.get()), Hb->BlobDestroy);
    unsigned Length = 0;
    const char* Data = Hb->BlobData(Bytes.get(), &Length);
    if (!Data || Length == 0) return std::nullopt;
    // Data points into Bytes, so it is copied before the blob is released.
    return std::string(Data, Length);
}

std::optional<std::string> CffSubset(std::string_view File, int Index, const std::set<unsigned>& Glyphs) {
    // The cut holds a single font whatever Index was, hence the 0 in the check below.
    std::optional<std::string> Subset = HarfBuzzSubset(File, Index, Glyphs);
    // HarfBuzz leaves out a table it finds broken rather than fail the whole cut.
    if (Subset && !FontTable(*Subset, 0, "CFF ")) return std::nullopt;
    return Subset;
}

}  // namespace quorvel
