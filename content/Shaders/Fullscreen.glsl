// For passes over the whole target: the vertex stage, which gives vUv.
#include "FullscreenVertex"

#ifdef VERTEX
void main() {
    FullscreenVertex();
}
#endif
