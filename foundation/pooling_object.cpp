/*
 * Reduces a runtime type to the name after its last "::", so A::B gives B.
 */
#include "foundation/pooling_object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace CorvaBase::Base::DesignPattern {

std::string PoolingObject::ShortName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    // The demangled name is allocated with malloc; freeing null is harmless.
    std::free(d);
    auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

}  // namespace CorvaBase::Base::DesignPattern
