# Sourced by the tests and benchmarks that play a round alone:
#   write_one_player_settings FILE
# writes a KALMO.DAT in which player 1 plays on the arrows (left, right, up
# turns, down drops) and nobody else has keys; speed 0, no garbage, no
# punishment.
# shellcheck shell=bash
write_one_player_settings() {
    { printf '\0\113\0\115\0\110\0\120'; head -c 27 /dev/zero; } >"$1"
}
