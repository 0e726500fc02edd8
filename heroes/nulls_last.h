#pragma once
// The first step of the bag sorts: empty entries (null) go after filled ones.

namespace NsHeroes {

// 0 when both are empty, 1 when only x is, -1 when only y is; 2 when both are
// filled and the keys decide.
template <class Ref>
int CompareNulls(const Ref& x, const Ref& y) {
    if (!x) return y ? 1 : 0;
    if (!y) return -1;
    return 2;
}

}  // namespace NsHeroes
