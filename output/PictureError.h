// The one error of the picture files: a picture that cannot be made (too large for its
// format, more colours than a palette holds, a font that cannot be read).
#pragma once

#include <stdexcept>

namespace quorvel {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quorvel
