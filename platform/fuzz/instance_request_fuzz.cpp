// Fuzzes what another process may send the running window: any bytes are read as a hand-over
// request without fault, a complete one always names an absolute path without NUL for Open, and
// what was read encodes back to the bytes it came from.
#include "platform/instance_channel.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::DecodedRequest decoded = platform::DecodeInstanceRequest(bytes);
    if (decoded.status != platform::DecodedRequest::Status::Complete) return 0;
    const platform::InstanceRequest& r = decoded.request;
    if (r.kind == platform::InstanceRequest::Kind::Open &&
        (!r.path.startsWith(u'/') || r.path.contains(QChar(u'\0'))))
        std::abort();
    const QByteArray again = platform::EncodeInstanceRequest(r);
    if (again.isEmpty() || !bytes.startsWith(again)) std::abort();
    return 0;
}
