# Replays a seed corpus and mutates it for a fixed number of runs. New inputs go to a scratch folder, never
# into the corpus in the repository; a crash input is written to the scratch folder and fails the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/new)
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=10 -print_final_stats=1 -artifact_prefix=${WORK}/
            ${WORK}/new ${CORPUS}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(GLOB found ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-*)
    message(FATAL_ERROR "fuzzer failed (${status}); inputs: ${found}")
endif()
