# The art must be the same floats whatever the optimisation level: every operation rounds once,
# in the order the source writes it. Two things a compiler may otherwise do differ by build:
#
# - Contracting a product and a sum into one fused multiply-add, which rounds once instead of
#   twice. GCC contracts by default wherever the target has FMA (a packager's -march=x86-64-v3),
#   clang within an expression: -ffp-contract=off keeps every product rounded.
#
# - GCC 12's vectoriser. Its value numbering folds the vector conversion pair
#   (vector double)(vector float){c, s} back to {c, s}, as though rounding a double to float and
#   widening it again gave the double back. The matrix suite's MatrixConcatRotate builds the
#   rotation's floats from a double cosine and sine and then multiplies with them in double; once
#   both are inlined and paired into one vector, the translation was multiplied with the
#   unrounded cosine and sine, and the art moved by up to 3e-4 pt in a -O3 build (and in any
#   -O2 build whose cost model pairs them). tests/host_core/math_user_test.cpp holds the
#   suite's results against the same steps rounded by hand. No flag turns off only that fold,
#   so GCC does not vectorise the project's code: its geometry is scalar work the vectoriser
#   barely speeds up.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-ffp-contract=off>
                    $<$<COMPILE_LANG_AND_ID:C,GNU>:-fno-tree-vectorize>
                    $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-fno-tree-vectorize>)
