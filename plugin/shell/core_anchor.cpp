// Gives the static core one source of its own, so it builds even while the parts are empty.
namespace stormlace {
int coreAnchor() { return 0; }
}  // namespace stormlace
