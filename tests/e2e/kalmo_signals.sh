# Ended by a signal, the game leaves the terminal usable: canonical mode and
# echo are back for the next program.
source "$(dirname "$0")/tmux_lib.sh"
kalmo=$1

for signal in TERM HUP INT; do
    e2e_start -- sh -c '"$1"; echo $? > code; stty -a > stty' sh "$kalmo"
    e2e_wait_for "████████"
    pid=$(e2e_pid "$kalmo") || e2e_fail "no process for $kalmo"
    kill -s "$signal" "$pid"
    e2e_wait_exit
    stty=$(tr '\n' ' ' < "$E2E_WORKDIR/stty")
    e2e_expect_contains " $stty" " icanon " "SIG$signal: canonical mode restored"
    e2e_expect_contains " $stty" " echo " "SIG$signal: echo restored"
    e2e_expect_eq "$((128 + $(kill -l "$signal")))" "$(cat "$E2E_WORKDIR/code")" "SIG$signal: ended by the signal"
done
e2e_done
