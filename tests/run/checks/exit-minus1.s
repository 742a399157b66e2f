# Returns -1.
	.text
	.globl	_main
_main:
	movl	$-1, %eax
	ret
