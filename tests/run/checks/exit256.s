# Returns 256: a non-zero code with a zero low byte gives 1.
	.text
	.globl	_main
_main:
	movl	$256, %eax
	ret
